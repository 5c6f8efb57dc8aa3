// header_text and percent_decode.
#include <gtest/gtest.h>

#include "commands/headers.h"

namespace tj {
namespace {

// Checks the two steps that turn a request header into usable text: header_text finds a header and
// accepts only certain characters, and percent_decode resolves the escapes and requires valid
// UTF-8. Both refuse with an empty optional, which keeps a refusal apart from an accepted empty
// string.
struct DecodeCase {
  const char* in;
  std::optional<std::string> out;  // nullopt: "Nama file tidak valid."
};

class PercentDecode : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(PercentDecode, DecodesLeftToRight) {
  EXPECT_EQ(percent_decode(GetParam().in), GetParam().out) << GetParam().in;
}

// A percent sign with fewer than two characters after it stays as it is ("a%2", "%%"), but two
// that are not hex digits are refused: in "%%41" the first sign is followed by "%4". Decoding runs
// once, so "%2525" gives "%25". "%ED%A0%80" is a surrogate and "%C0%AF" an overlong slash, neither
// valid UTF-8. "%00" passes here.
INSTANTIATE_TEST_SUITE_P(
    Headers, PercentDecode,
    ::testing::Values(DecodeCase{"a%2Fb", "a/b"}, DecodeCase{"a%2fb", "a/b"},
                      DecodeCase{"a%2", "a%2"}, DecodeCase{"100%", "100%"},
                      DecodeCase{"a%zz", std::nullopt}, DecodeCase{"%C3%A9", "\xC3\xA9"},
                      DecodeCase{"%c3%a9", "\xC3\xA9"}, DecodeCase{"%FF", std::nullopt},
                      DecodeCase{"", ""}, DecodeCase{"%", "%"}, DecodeCase{"%%", "%%"},
                      DecodeCase{"%%41", std::nullopt}, DecodeCase{"%41%", "A%"},
                      DecodeCase{"%4", "%4"}, DecodeCase{"%g1", std::nullopt},
                      DecodeCase{"%1g", std::nullopt}, DecodeCase{"%E2%82%AC", "\xE2\x82\xAC"},
                      DecodeCase{"%C3", std::nullopt}, DecodeCase{"%ED%A0%80", std::nullopt},
                      DecodeCase{"%C0%AF", std::nullopt}, DecodeCase{"%00", std::string("\0", 1)},
                      DecodeCase{"a+b", "a+b"}, DecodeCase{"%2525", "%25"},
                      DecodeCase{"%2Fhome%2Fsaya%2FLaporan%20%231%20100%25%20Jalan%20%C3%89ra.xlsx",
                                 "/home/saya/Laporan #1 100% Jalan \xC3\x89ra.xlsx"}));

struct HeaderCase {
  std::optional<std::string> value;  // nullopt: header absent
  bool accepted;
};

class HeaderText : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(HeaderText, AcceptsPrintableAsciiAndTabs) {
  ChannelRequest req;
  if (GetParam().value) req.headers = {{"x-ns", *GetParam().value}};
  const auto got = header_text(req, "x-ns");
  EXPECT_EQ(got.has_value(), GetParam().accepted);
  if (got) {
    EXPECT_EQ(*got, *GetParam().value);
  }
}

// Space to "~" and the tab pass; other control characters, 0x7F and bytes above it do not. An
// empty value is accepted, an absent header is not.
INSTANTIATE_TEST_SUITE_P(Headers, HeaderText,
                         ::testing::Values(HeaderCase{std::nullopt, false}, HeaderCase{"", true},
                                           HeaderCase{"bim", true}, HeaderCase{" ~!%", true},
                                           HeaderCase{"a\tb", true}, HeaderCase{"a\nb", false},
                                           HeaderCase{"a\rb", false}, HeaderCase{"a\x7f", false},
                                           HeaderCase{"\xC3\xA9", false},
                                           HeaderCase{std::string("a\0b", 3), false}));

TEST(Headers, LooksUpTheLowerCaseName) {
  ChannelRequest req;
  req.headers = {{"x-key", "ifc"}};
  EXPECT_FALSE(header_text(req, "x-ns"));
  EXPECT_EQ(header_text(req, "x-key"), "ifc");
}

}  // namespace
}  // namespace tj
