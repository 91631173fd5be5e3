// The streaming JSON writer: separators, layouts and the text of strings.
#include "record/json_writer.h"

#include <gtest/gtest.h>

namespace floodfreq::record {
namespace {

// The expected text pins down each comma rule in one document. No comma goes before the first
// element or between a key and its value, and an empty object or array still counts as an element
// for what follows. The text given to number_text goes in unchanged, so 8.90 keeps its last zero.
TEST(JsonWriter, SeparatorsFollowTheNesting) {
  std::string out;
  JsonWriter json(out);
  json.begin_object().key("a").integer(-12).key("b").begin_array();
  json.string("x").null().boolean(true).boolean(false).number_text("8.90");
  json.begin_object().end_object().begin_array().end_array();
  json.end_array().key("c").begin_object().key("d").begin_array().integer(1).end_array();
  json.end_object().end_object();
  EXPECT_EQ(out, R"({"a":-12,"b":["x",null,true,false,8.90,{},[]],"c":{"d":[1]}})");
  EXPECT_EQ(json.depth(), 0u);
}

TEST(JsonWriter, AnArrayMayKeepEachElementOnALine) {
  std::string out;
  JsonWriter json(out);
  // An empty array stays "[]" even in this layout: the line breaks come only with elements.
  json.begin_object().key("empty").begin_array(JsonWriter::Layout::LinePerElement).end_array();
  json.key("sites").begin_array(JsonWriter::Layout::LinePerElement);
  json.begin_object().key("n").integer(1).end_object();
  json.begin_object().key("n").integer(2).end_object();
  json.end_array().end_object();
  EXPECT_EQ(out, "{\"empty\":[],\"sites\":[\n{\"n\":1},\n{\"n\":2}\n]}");
}

TEST(JsonWriter, ADocumentWrittenAcrossTextsAndValuesAtTheTopLevel) {
  std::string head;
  std::string body;
  JsonWriter json(head);
  json.begin_array();
  // Only the destination changes here. The open array carries over, which is why the body gets
  // "1,2]" with its comma and closing bracket.
  json.write_to(body);
  json.integer(1).integer(2).end_array();
  EXPECT_EQ(head + body, "[1,2]");
  std::string lines;
  JsonWriter top(lines);
  top.integer(1);
  // The caller adds this line break, as the writer puts nothing between two values at the top
  // level.
  lines += '\n';
  top.begin_object().end_object();
  EXPECT_EQ(lines, "1\n{}");
}

// Bytes that are not valid UTF-8 become U+FFFD. The cut sequence E2 82 gives one, but E0 80 gives
// two because 80 cannot follow E0.
TEST(JsonWriter, StringsEscapeOnlyQuotesBackslashesAndControls) {
  const struct {
    std::string text;
    std::string json;
  } cases[] = {
      {"plain", "\"plain\""},
      {"", "\"\""},
      {"say \"hi\" \\ /", "\"say \\\"hi\\\" \\\\ /\""},
      {"\b\t\n\f\r", "\"\\b\\t\\n\\f\\r\""},
      {std::string("\x00\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
      {"\x7f", "\"\x7f\""},
      {"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\x8A",
       "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x8C\x8A\""},
      {"bad \xFF byte", "\"bad \xEF\xBF\xBD byte\""},
      {"cut \xE2\x82", "\"cut \xEF\xBF\xBD\""},
      {"\xE0\x80\n", "\"\xEF\xBF\xBD\xEF\xBF\xBD\\n\""},
  };
  for (const auto& c : cases) {
    std::string out;
    append_json_string(out, c.text);
    EXPECT_EQ(out, c.json) << c.text;
    std::string keyed;
    JsonWriter(keyed).begin_object().key(c.text).string(c.text).end_object();
    EXPECT_EQ(keyed, "{" + c.json + ":" + c.json + "}");
  }
}

}  // namespace
}  // namespace floodfreq::record
