/*
 * Wraps a namespace-aware expat parser so that a web answer is parsed piece by piece as it
 * arrives; expat's C callbacks pass local names, attributes and text on to the ContentHandlerImpl.
 * The first fault is recorded once in error_, and expat is halted. That fault can come from expat
 * itself, from a handler call returning false, from a caught exception, or from a document type
 * declaration. After it, Feed, Parse and Finish return false without parsing. Finish sends the
 * final empty piece and then asks the handler to accept the document as a whole.
 */
#include "sources/WebAnswerParser.h"

#include "sources/ContentHandlerImpl.h"

#include <expat.h>

#include <algorithm>
#include <climits>
#include <exception>

namespace quorvel {

namespace {

// Namespace processing gives local names and keeps namespace declarations out of the attribute lists,
// as a SAX reader does. The separator is a character that cannot occur in an XML document at all.
constexpr XML_Char kNamespaceSeparator = '\x01';
// expat takes a piece's length as an int.
constexpr std::size_t kLargestPiece = INT_MAX / 2;

// expat gives a namespaced name as the namespace URI, the separator, then the local name, and
// gives an unqualified name as it stands. Taking what follows the last separator yields the local
// name in both cases.
std::string_view LocalName(const XML_Char* name)
{
    const std::string_view full(name);
    const auto separator = full.rfind(kNamespaceSeparator);
    return separator == std::string_view::npos ? full : full.substr(separator + 1);
}

XML_Parser ParserOf(void* parser) { return static_cast<XML_Parser>(parser); }

} // namespace

// expat is C: nothing may be thrown through it. Each callback catches what the handler might throw (out
// of memory) and stops the parse with it instead.
struct WebAnswerParser::Callbacks {
    static void Start(void* data, const XML_Char* name, const XML_Char** atts)
    {
        auto& self = *static_cast<WebAnswerParser*>(data);
        try {
            self.attributes_.clear();
            // atts is a null-terminated list of name and value pairs, hence the step of two.
            // attributes_ is reused so its capacity carries over between elements, and its views
            // point into expat's buffers for this call only.
            for (const XML_Char** a = atts; *a; a += 2)
                self.attributes_.push_back(WebAttribute{LocalName(a[0]), std::string_view(a[1])});
            if (!self.handler_.StartElement(LocalName(name), self.attributes_))
                self.StopForHandler();
        } catch (const std::exception& error) {
            // The exception is turned into a stop with its text instead of crossing expat's C
            // frames.
            self.Stop(QString::fromLocal8Bit(error.what()));
        }
    }

    static void End(void* data, const XML_Char* name)
    {
        auto& self = *static_cast<WebAnswerParser*>(data);
        try {
            if (!self.handler_.EndElement(LocalName(name)))
                self.StopForHandler();
        } catch (const std::exception& error) {
            self.Stop(QString::fromLocal8Bit(error.what()));
        }
    }

    static void Text(void* data, const XML_Char* text, int length)
    {
        auto& self = *static_cast<WebAnswerParser*>(data);
        try {
            if (!self.handler_.Characters(std::string_view(text, static_cast<std::size_t>(length))))
                self.StopForHandler();
        } catch (const std::exception& error) {
            self.Stop(QString::fromLocal8Bit(error.what()));
        }
    }

    static void Doctype(void* data, const XML_Char*, const XML_Char*, const XML_Char*, int)
    {
        auto& self = *static_cast<WebAnswerParser*>(data);
        // The parse stops at the declaration itself, so no entity in it is ever read.
        self.Stop(QStringLiteral("The answer holds a document type declaration, which is refused") + self.Where());
    }
};

WebAnswerParser::WebAnswerParser(ContentHandlerImpl& handler)
    : handler_(handler), parser_(XML_ParserCreateNS(nullptr, kNamespaceSeparator))
{
    // A null parser means expat could not allocate, so this is reported as bad_alloc.
    if (!parser_)
        throw std::bad_alloc();
    XML_Parser parser = ParserOf(parser_);
    XML_SetUserData(parser, this);
    XML_SetElementHandler(parser, &Callbacks::Start, &Callbacks::End);
    XML_SetCharacterDataHandler(parser, &Callbacks::Text);
    XML_SetStartDoctypeDeclHandler(parser, &Callbacks::Doctype);
    // Parameter entities are never parsed, in addition to the doctype being refused.
    XML_SetParamEntityParsing(parser, XML_PARAM_ENTITY_PARSING_NEVER);
}

WebAnswerParser::~WebAnswerParser() { XML_ParserFree(ParserOf(parser_)); }

bool WebAnswerParser::Feed(std::string_view piece)
{
    // Pieces longer than kLargestPiece are parsed in int-sized chunks. An empty piece makes one
    // empty Parse call and returns true, unless the parse has already failed.
    while (!Failed()) {
        const std::size_t size = std::min(piece.size(), kLargestPiece);
        if (!Parse(piece.data(), static_cast<int>(size), false))
            return false;
        piece.remove_prefix(size);
        if (piece.empty())
            return true;
    }
    return false;
}

bool WebAnswerParser::Finish()
{
    // The final call is where expat reports a document that ends with an element still open.
    if (Failed() || !Parse(nullptr, 0, true))
        return false;
    if (!handler_.EndDocument()) {
        // The handler's own text is used here without a position, since the document has already
        // ended.
        error_ = handler_.Error();
        return false;
    }
    return true;
}

bool WebAnswerParser::Parse(const char* data, int size, bool final)
{
    if (Failed())
        return false;
    XML_Parser parser = ParserOf(parser_);
    if (XML_Parse(parser, data, size, final ? XML_TRUE : XML_FALSE) == XML_STATUS_OK)
        return true;
    // A stop from a callback has said why already; otherwise it is the parser's own finding.
    if (!Failed())
        error_ = QStringLiteral("The answer is not well-formed XML: ")
                 + QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser))) + Where();
    return false;
}

void WebAnswerParser::Stop(QString message)
{
    // The first message wins; later stops only halt the parser again.
    if (error_.isEmpty())
        error_ = std::move(message);
    // XML_FALSE makes the stop final rather than a resumable suspend.
    XML_StopParser(ParserOf(parser_), XML_FALSE);
}

void WebAnswerParser::StopForHandler() { Stop(handler_.Error() + Where()); }

QString WebAnswerParser::Where() const
{
    XML_Parser parser = ParserOf(parser_);
    // expat counts columns from zero and lines from one, hence the +1 on the column only.
    return QStringLiteral(" (line %1, column %2)")
        .arg(XML_GetCurrentLineNumber(parser))
        .arg(XML_GetCurrentColumnNumber(parser) + 1);
}

} // namespace quorvel
