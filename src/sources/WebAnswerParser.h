#pragma once

#include "sources/WebAttribute.h"

#include <QString>
#include <cstddef>
#include <string_view>
#include <vector>

namespace quorvel {

class ContentHandlerImpl;

// Parses a web history answer with expat as it arrives and drives a ContentHandlerImpl through its
// start, end and text callbacks; each piece handed to Feed is parsed at once, so nothing of the answer is
// kept beyond what the handler collects.
//
// An answer is refused at its first fault, with a text naming the line: the parser's own ("mismatched
// tag"), the handler's (a value that is not a number), or a document type declaration. No DTD is
// accepted at all: an answer has no use for one, and refusing it at its first byte keeps out entity
// expansion of every kind, and any reach for an outside entity.
class WebAnswerParser {
public:
    explicit WebAnswerParser(ContentHandlerImpl& handler);
    ~WebAnswerParser();
    WebAnswerParser(const WebAnswerParser&) = delete;
    WebAnswerParser& operator=(const WebAnswerParser&) = delete;

    // False once the answer is refused; later pieces are then ignored.
    bool Feed(std::string_view piece);
    // The answer has ended: an unfinished document, or one the handler refuses as a whole, is refused.
    bool Finish();

    bool Failed() const { return !error_.isEmpty(); }
    const QString& Error() const { return error_; }

private:
    struct Callbacks;

    bool Parse(const char* data, int size, bool final);
    void Stop(QString message);
    // The handler has refused: its text, and where in the answer.
    void StopForHandler();
    QString Where() const;

    ContentHandlerImpl& handler_;
    // expat's parser; an opaque pointer so that users of this class do not see expat.
    void* parser_;
    std::vector<WebAttribute> attributes_;
    QString error_;
};

} // namespace quorvel
