#include "ControlFixture.h"

#include "history/HistBuffer.h"
#include "sources/ComponentRegistry.h"

#include <QFile>
#include <QTemporaryDir>

using namespace quorvel;

namespace {

// Points the process's registry at a components folder for the life of the object, then back at the
// default, so later tests find no plugin there.
class ComponentsFolderSetting {
public:
    explicit ComponentsFolderSetting(const QString& folder)
    {
        ComponentRegistry::Instance().SetComponentsFolder(folder);
    }
    ~ComponentsFolderSetting() { ComponentRegistry::Instance().SetComponentsFolder(QString()); }
    ComponentsFolderSetting(const ComponentsFolderSetting&) = delete;
    ComponentsFolderSetting& operator=(const ComponentsFolderSetting&) = delete;
};

using HistorianPlugin = ControlTest;

// A site's historian client installed as a plugin library: with Simulate off the control asks for
// "VisualPHD.Data", which nothing registered serves, so the registry loads the plugin from the components
// folder, and the control logs on and fetches through it. The test plugin's four samples a minute apart
// end at the fixture's pinned present, 10:00.
TEST_F(HistorianPlugin, APluginInTheComponentsFolderServesAControlThatDoesNotSimulate)
{
    QTemporaryDir components;
    ASSERT_TRUE(components.isValid());
    ASSERT_TRUE(QFile::copy(QStringLiteral(QUORVEL_TEST_HISTORIAN_PLUGIN), components.filePath("libsitehistorian.so")));
    const ComponentsFolderSetting setting(components.path());
    ASSERT_FALSE(ComponentRegistry::Instance().IsRegistered("VisualPHD.Data"));

    control->UserControl_InitProperties();
    ASSERT_FALSE(control->Simulate());
    control->SetNumTags(2);
    control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
    control->SetTagParameter(2, QStringLiteral("LIC205.PV"));
    control->tmrPHDConnect_Timer();
    ASSERT_EQ(control->PhdConnectionStatus(), QStringLiteral("Connected to phdsrv01"));

    control->DefineTags();
    EXPECT_EQ(control->PhdConnectionStatus(), QStringLiteral("Connected to phdsrv01"));
    ASSERT_EQ(control->History().NumSamples(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        bool valid = false;
        EXPECT_EQ(control->History().GetVal(1, i, valid), static_cast<float>(4 - i));
        EXPECT_EQ(control->History().GetVal(2, i, valid), static_cast<float>(104 - i));
        EXPECT_NEAR(control->History().GetTimestamp(i, valid).Value(), Clock::Now().AddSeconds(-60.0 * i).Value(),
                    1e-9);
    }
    EXPECT_EQ(control->CurrentValues()[0], 4.0f);

    // The plugin's own refusal reaches the status line in its words.
    GraphOCX refused;
    refused.UserControl_InitProperties();
    refused.SetPhdPassword(QStringLiteral("wrong"));
    refused.tmrPHDConnect_Timer();
    EXPECT_EQ(refused.PhdConnectionStatus(), QStringLiteral("PHD Connect Timer: Logon refused for SPO_NYXVVGVG"));
}

} // namespace
