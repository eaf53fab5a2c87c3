#include "sources/HistoryDefLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <expat.h>

#include <memory>

namespace quorvel {

namespace {

constexpr int kEntryDepth = 2;
constexpr int kFieldDepth = 3;
constexpr char kConfigFileName[] = "Quorvel.xml";
constexpr char kConfigEnvironment[] = "QUORVEL_CONFIG";

struct Field {
    QString name;
    QString text;
};

using Entry = std::vector<Field>;

// The whole document is collected before any definition is built, so a file that turns out to be
// malformed halfway never touches the list.
struct Collector {
    XML_Parser parser = nullptr;
    int depth = 0;
    std::vector<Entry> entries;
    QString fieldName;
    QByteArray fieldText;
    QString refusal;

    void Refuse(const QString& why)
    {
        if (refusal.isEmpty())
            refusal = why;
        XML_StopParser(parser, XML_FALSE);
    }
};

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** /*attributes*/)
{
    auto* c = static_cast<Collector*>(data);
    ++c->depth;
    // Only an element below the root is a window. Comments, processing instructions and text between
    // windows are notes of whoever edited the list and have no handler here, so they never become a
    // window with defaults.
    if (c->depth == kEntryDepth) {
        c->entries.emplace_back();
    } else if (c->depth == kFieldDepth) {
        c->fieldName = QString::fromUtf8(name);
        c->fieldText.clear();
    }
}

void XMLCALL OnEnd(void* data, const XML_Char* /*name*/)
{
    auto* c = static_cast<Collector*>(data);
    if (c->depth == kFieldDepth)
        c->entries.back().push_back({c->fieldName, QString::fromUtf8(c->fieldText).trimmed()});
    --c->depth;
}

void XMLCALL OnText(void* data, const XML_Char* text, int length)
{
    auto* c = static_cast<Collector*>(data);
    // A field's text includes the text of anything nested inside it.
    if (c->depth >= kFieldDepth)
        c->fieldText.append(text, length);
}

// The file needs no document type; refusing one shuts out entity expansion and outside entities.
void XMLCALL OnDoctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
{
    static_cast<Collector*>(data)->Refuse(QStringLiteral("document type declarations are not accepted"));
}

void XMLCALL OnEntityDecl(void* data, const XML_Char*, int, const XML_Char*, int, const XML_Char*, const XML_Char*,
                          const XML_Char*, const XML_Char*)
{
    static_cast<Collector*>(data)->Refuse(QStringLiteral("entity declarations are not accepted"));
}

struct ParserFree {
    void operator()(XML_Parser p) const { XML_ParserFree(p); }
};

bool Collect(const QByteArray& bytes, std::vector<Entry>& entries, QString& problem)
{
    std::unique_ptr<XML_ParserStruct, ParserFree> parser(XML_ParserCreate(nullptr));
    if (!parser) {
        problem = QStringLiteral("no XML parser");
        return false;
    }
    Collector collector;
    collector.parser = parser.get();
    XML_SetUserData(parser.get(), &collector);
    XML_SetElementHandler(parser.get(), OnStart, OnEnd);
    XML_SetCharacterDataHandler(parser.get(), OnText);
    XML_SetStartDoctypeDeclHandler(parser.get(), OnDoctype);
    XML_SetEntityDeclHandler(parser.get(), OnEntityDecl);
    XML_SetParamEntityParsing(parser.get(), XML_PARAM_ENTITY_PARSING_NEVER);

    if (XML_Parse(parser.get(), bytes.constData(), static_cast<int>(bytes.size()), XML_TRUE) != XML_STATUS_OK) {
        if (!collector.refusal.isEmpty()) {
            problem = collector.refusal;
        } else {
            problem = QStringLiteral("%1 at line %2")
                          .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser.get()))))
                          .arg(XML_GetCurrentLineNumber(parser.get()));
        }
        return false;
    }
    entries = std::move(collector.entries);
    return true;
}

// Applies one field to a definition; false when its text cannot be read at all.
bool Apply(const Field& field, HistoryDef& def, QString& problem)
{
    if (field.text.isEmpty())
        return true;
    if (field.name == u"Interval") {
        def.SetWindow(field.text);
    } else if (field.name == u"Description") {
        def.SetDescription(field.text);
    } else if (field.name == u"Type") {
        def.SetHistoryType(field.text);
    } else if (field.name == u"Divisions") {
        bool ok = false;
        const int divisions = field.text.toInt(&ok);
        if (!ok) {
            problem = QStringLiteral("Divisions \"%1\" is not a number").arg(field.text);
            return false;
        }
        def.SetDivisions(divisions);
    }
    return true;
}

} // namespace

bool HistoryDefLoader::Load(const QString& path, std::vector<HistoryDef>& defs, QString* problem)
{
    auto fail = [&](const QString& text) {
        if (problem)
            *problem = text;
        return false;
    };

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("cannot open %1: %2").arg(path, file.errorString()));
    if (file.size() > kMaxFileBytes)
        return fail(QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(kMaxFileBytes));
    const QByteArray bytes = file.read(kMaxFileBytes + 1);
    if (bytes.size() > kMaxFileBytes)
        return fail(QStringLiteral("%1 is larger than %2 bytes").arg(path).arg(kMaxFileBytes));
    return Read(bytes, path, defs, problem);
}

bool HistoryDefLoader::Read(const QByteArray& bytes, const QString& name, std::vector<HistoryDef>& defs,
                            QString* problem)
{
    QString why;
    auto fail = [&](const QString& text) {
        if (problem)
            *problem = text;
        return false;
    };

    std::vector<Entry> entries;
    if (!Collect(bytes, entries, why))
        return fail(QStringLiteral("%1: %2").arg(name, why));
    if (entries.empty())
        return fail(QStringLiteral("%1 lists no history windows").arg(name));

    std::vector<HistoryDef> read;
    read.reserve(entries.size());
    for (const Entry& entry : entries) {
        HistoryDef def;
        bool complete = true;
        for (const Field& field : entry) {
            if (!Apply(field, def, why)) {
                complete = false;
                break;
            }
        }
        // Reading stops at the first unreadable field; a window read only in part is not offered.
        if (!complete)
            break;
        read.push_back(def);
    }
    defs = std::move(read);
    if (problem)
        *problem = why.isEmpty() ? QString() : QStringLiteral("%1: %2").arg(name, why);
    return true;
}

QString HistoryDefLoader::DefaultPath()
{
    const QString overridden = qEnvironmentVariable(kConfigEnvironment);
    if (!overridden.isEmpty())
        return overridden;
    // The list is installed beside the program, so the same build works wherever it is copied to.
    // Without an application object there is no program folder to look in: no path, and loading fails.
    if (!QCoreApplication::instance())
        return QString();
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kConfigFileName));
}

} // namespace quorvel
