// The plugin is its metadata alone (OldInterfacePlugin.h); moc writes the code.
#include "OldInterfacePlugin.h"
