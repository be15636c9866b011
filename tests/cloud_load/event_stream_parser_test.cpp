// Watches arrive as a text/event-stream cut into arbitrary pieces; every cut must give the same
// events.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/net/event_stream_parser.hpp"

namespace vexlo {
namespace {

// Feeds the stream in slices of the given size and collects what the callback reports; substr
// shortens the last slice to what is left. A piece of zero would never advance the loop.
std::vector<StreamEvent> ReadInPieces(const std::string& stream, std::size_t piece) {
    std::vector<StreamEvent> events;
    EventStreamParser parser([&](const StreamEvent& event) { events.push_back(event); });
    for (std::size_t at = 0; at < stream.size(); at += piece) {
        EXPECT_TRUE(parser.Feed(std::string_view(stream).substr(at, piece)));
    }
    return events;
}

TEST(EventStreamParser, GivesTheSameEventsWhereverTheStreamIsCut) {
    struct Case {
        std::string stream;
        std::vector<std::pair<std::string, std::string>> events;
    };
    // LF, CRLF and a lone CR must all end a line, and the space after the colon is optional. Two
    // data lines join with a newline, and an event without a name is reported as message.
    const Case cases[] = {
        {"event: put\ndata: {\"path\":\"/\",\"data\":3}\n\n", {{"put", "{\"path\":\"/\",\"data\":3}"}}},
        {"event: put\r\ndata: 1\r\n\r\nevent: keep-alive\r\ndata: null\r\n\r\n",
         {{"put", "1"}, {"keep-alive", "null"}}},
        {"event: put\rdata: 1\r\r", {{"put", "1"}}},
        {"data: a\ndata: b\n\n", {{"message", "a\nb"}}},
        {": comment\nevent: put\ndata:tight\n\n", {{"put", "tight"}}},
        {"event: put\n\nevent: cancel\ndata: null\n\n", {{"cancel", "null"}}},  // no data: no event
        {"event: put\ndata: 1\n", {}},                                           // not yet ended
    };
    for (const Case& c : cases) {
        // Pieces of one byte put a cut between the CR and the LF of a pair, which must still count
        // as one line end. The stream's own size gives the uncut reading.
        for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{7}, c.stream.size()}) {
            std::vector<StreamEvent> events = ReadInPieces(c.stream, piece);
            // Fatal on a mismatch, since the loop below indexes both lists with the same i.
            ASSERT_EQ(events.size(), c.events.size()) << c.stream << " in pieces of " << piece;
            for (std::size_t i = 0; i < events.size(); ++i) {
                EXPECT_EQ(events[i].event, c.events[i].first);
                EXPECT_EQ(events[i].data, c.events[i].second);
            }
        }
    }
}

TEST(EventStreamParser, GivesUpOnALineWithoutEnd) {
    std::vector<StreamEvent> events;
    EventStreamParser parser([&](const StreamEvent& event) { events.push_back(event); });
    const std::string endless(EventStreamParser::MAX_LINE + 1, 'x');
    EXPECT_FALSE(parser.Feed(endless));
    // The refusal lasts: line ends arriving after the overlong line neither revive the parser nor
    // yield an event.
    EXPECT_FALSE(parser.Feed("\n\n"));
    EXPECT_TRUE(events.empty());
}

}  // namespace
}  // namespace vexlo
