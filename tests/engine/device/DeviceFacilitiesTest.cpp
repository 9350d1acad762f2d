// Device language, network reachability and opening addresses.
#include <map>

#include "engine/device/DeviceLanguage.h"
#include "engine/device/DeviceTestSupport.h"
#include "engine/device/Network.h"
#include "engine/device/UrlOpener.h"

namespace {

using engine::DeviceLanguage;
using engine::NetInterface;
using engine::Network;
using engine::UrlOpener;

// The language and network overrides are static, so a value left by one test would reach the next.
// Clearing them in TearDown, not at the end of a test body, covers tests that stop early as well.
class DeviceFacilitiesTest : public devtest::DeviceTest {
protected:
    void TearDown() override {
        DeviceLanguage::SetOverride(std::nullopt);
        Network::SetOverride(std::nullopt);
        // The base step runs last: it detaches the log sink, whose lambda holds a pointer to this
        // fixture, and removes the scratch folder.
        DeviceTest::TearDown();
    }
};

TEST_F(DeviceFacilitiesTest, LocaleTagsAreNormalised) {
    // Charset and modifier are dropped, hyphens become underscores, and each part gets its own
    // case: zh_hant_tw turns into zh_Hant_TW. Input that names no language, such as C, POSIX or
    // digits alone, gives an empty string, with or without a charset behind it.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"en_US.UTF-8", "en_US"},
        {"de_DE.UTF-8@euro", "de_DE"},
        {"zh-Hant", "zh_Hant"},
        {"zh_hant_tw", "zh_Hant_TW"},
        {"PT-br", "pt_BR"},
        {"es_419", "es_419"},
        {"fr", "fr"},
        {"C", ""},
        {"POSIX", ""},
        {"C.UTF-8", ""},
        {"", ""},
        {"1234", ""},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(DeviceLanguage::Normalize(in), out) << in;
}

TEST_F(DeviceFacilitiesTest, EnvironmentFollowsGettextOrder) {
    struct Case {
        std::map<std::string, std::string> Env;
        std::vector<std::string> Expected;
    };
    // LC_ALL and LC_MESSAGES each beat LANG, and LANGUAGE supplies a whole list in its own order.
    // The empty entry in zh_TW:zh_Hant::en is skipped, so three tags come back, not four.
    const std::vector<Case> cases = {
        {{{"LANG", "en_US.UTF-8"}}, {"en_US"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_ALL", "fr_FR.UTF-8"}}, {"fr_FR"}},
        {{{"LANG", "en_US.UTF-8"}, {"LC_MESSAGES", "uk_UA.UTF-8"}}, {"uk_UA"}},
        {{{"LANGUAGE", "zh_TW:zh_Hant::en"}, {"LANG", "zh_TW.UTF-8"}}, {"zh_TW", "zh_Hant", "en"}},
        {{{"LANGUAGE", "de:fr"}, {"LANG", "C"}}, {}},  // a C locale wants no translation at all
        {{}, {}},
    };
    for (const Case& c : cases) {
        // Takes the place of getenv, so the machine's own variables cannot affect the result. Null
        // means unset, and the returned pointer stays valid because the map in c outlives the
        // call.
        auto lookup = [&](const char* name) -> const char* {
            auto it = c.Env.find(name);
            return it == c.Env.end() ? nullptr : it->second.c_str();
        };
        EXPECT_EQ(DeviceLanguage::FromEnvironment(lookup), c.Expected);
    }
}

TEST_F(DeviceFacilitiesTest, LanguageOverrideWinsUntilCleared) {
    DeviceLanguage::SetOverride(std::vector<std::string>{"uk_UA", "en"});
    EXPECT_EQ(DeviceLanguage::PreferredLocales(), (std::vector<std::string>{"uk_UA", "en"}));
    DeviceLanguage::SetOverride(std::nullopt);
    // The live list depends on the machine and may be empty, so the check is only that normalising
    // a tag a second time changes nothing.
    for (const std::string& tag : DeviceLanguage::PreferredLocales()) {
        EXPECT_EQ(DeviceLanguage::Normalize(tag), tag);  // the live answer is normalised too
    }
}

// A table holding just this header exists but has no routes. That is a different input from an
// empty string, which the cases below use for "no tables".
constexpr const char* ROUTES_HEADER =
    "Iface\tDestination\tGateway \tFlags\tRefCnt\tUse\tMetric\tMask\t\tMTU\tWindow\tIRTT\n";

TEST_F(DeviceFacilitiesTest, ReachabilityRule) {
    const NetInterface eth{"eth0", true, false, true};
    const NetInterface ethDown{"eth0", false, false, true};
    const NetInterface lo{"lo", true, true, true};
    const std::string v4Default =
        std::string(ROUTES_HEADER) + "eth0\t00000000\t010200C0\t0003\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string v4LanOnly =
        std::string(ROUTES_HEADER) + "eth0\t000200C0\t00000000\t0001\t0\t0\t0\t00FFFFFF\t0\t0\t0\n";
    // Differs from v4Default in the flags alone, 0002 against 0003, so the lowest bit is what
    // decides this case.
    const std::string v4NotUp =
        std::string(ROUTES_HEADER) + "eth0\t00000000\t010200C0\t0002\t0\t0\t0\t00000000\t0\t0\t0\n";
    const std::string zero32(32, '0');
    const std::string v6Default = zero32 + " 00 " + zero32 +
                                  " 00 fd000000000000000000000000000001 00000400 00000002 "
                                  "00000000 00000003     eth0\n";
    // The destination is all zeros, as in v6Default, but the route sits on lo. A rule that looked
    // at the destination alone would call this machine online.
    const std::string v6Reject = zero32 + " 00 " + zero32 + " 00 " + zero32 +
                                 " ffffffff 00000001 00000000 "
                                 "00200200       lo\n";
    struct Case {
        const char* Name;
        std::string V4, V6;
        std::vector<NetInterface> Interfaces;
        bool Expected;
    };
    // With a table present the routes decide, and the interface must also be known and up. Only
    // when both texts are empty do the interfaces decide alone: {eth, lo} gives false beside
    // v4LanOnly, yet true with no tables.
    const std::vector<Case> cases = {
        {"v4 default route on an up interface", v4Default, "", {eth, lo}, true},
        {"v4 default route on a down interface", v4Default, "", {ethDown, lo}, false},
        {"only a local network route", v4LanOnly, v6Reject, {eth, lo}, false},
        {"route not marked up", v4NotUp, "", {eth}, false},
        {"v6 default route only", std::string(ROUTES_HEADER), v6Default, {eth, lo}, true},
        {"v6 reject default on loopback", std::string(ROUTES_HEADER), v6Reject, {eth, lo}, false},
        {"route through an unknown interface", v4Default, "", {lo}, false},
        {"no tables: an addressed interface", "", "", {eth, lo}, true},
        {"no tables: loopback only", "", "", {lo}, false},
        {"no tables: interface without address", "", "", {NetInterface{"eth0", true, false, false}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(Network::Evaluate(c.V4, c.V6, c.Interfaces), c.Expected) << c.Name;
}

TEST_F(DeviceFacilitiesTest, ReachabilityOverride) {
    Network::SetOverride(false);
    EXPECT_FALSE(Network::IsReachable());
    Network::SetOverride(true);
    EXPECT_TRUE(Network::IsReachable());
    Network::SetOverride(std::nullopt);
    (void)Network::IsReachable();  // the live answer depends on the machine; it must only not fail
}

TEST_F(DeviceFacilitiesTest, OnlyHttpAndHttpsAddressesAreOpened) {
    const std::vector<std::pair<std::string, bool>> cases = {
        {"https://play.google.com/store/apps/details?id=com.example.game", true},
        {"http://example.com", true},
        {"HTTPS://Example.com/a#b", true},
        {"https://[::1]:8080/x", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"market://details?id=x", false},
        {"/usr/bin/xterm", false},
        {"https://", false},
        {"https:///path", false},
        {"https://:443/", false},
        {"https://user:pw@example.com/", false},
        {"https://example.com/a b", false},
        {"https://example.com/\n--evil", false},
        {"", false},
    };
    UrlOpener opener;
    std::vector<std::string> accepted;
    for (const auto& [url, ok] : cases) {
        // Lines is emptied for each address, so a warning from an earlier refusal cannot satisfy
        // the check for this one.
        Lines.clear();
        EXPECT_EQ(opener.Open(url), ok) << url;
        if (ok) accepted.push_back(url);
        if (!ok) {
            EXPECT_TRUE(Logged(engine::device::LOG_WARNING, "refused to open")) << url;
        }
        // One address contains a line break. Written raw into the log it could pass for a second
        // entry, so no captured line may hold one.
        for (const devtest::LogLine& line : Lines) EXPECT_EQ(line.Text.find('\n'), std::string::npos) << url;
    }
    // Opened keeps the accepted addresses in call order, spelled as they were given, and a refused
    // address leaves no entry.
    EXPECT_EQ(std::vector<std::string>(opener.Opened().begin(), opener.Opened().end()), accepted);
}

}  // namespace
