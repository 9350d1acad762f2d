// Localization: the device-language mapping, the --lang override, the table load with its English
// fallback, the look-up, the shipped tables and the label components.
#include <gtest/gtest.h>

#include "engine/assets/Instantiate.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/device/DeviceLanguage.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTypes.h"
#include "frame/FrameTypes.h"
#include "frame/LocalizationController.h"
#include "frame/LocalizationKeys.h"
#include "frame/LocalizationUIEntity.h"
#include "frame/QuorlinLocalization.h"
#include "frame/SdkLogger.h"
#include "frame/TempContent.h"

namespace frametest {

using namespace Quorlin::Casual::SDK;
using L = SystemLanguage;

// Follows the way from a device's locale list to the text on a label. An override decides the
// language if one is set, otherwise the first locale that maps does; the table for it is then
// read, with English as the fallback. The loaded table is process-wide, so the fixture resets it
// around each test, and a further load does nothing while the Initialized flag stands. The label
// tests add an engine and a temporary table: entities translate themselves when they start, and a
// controller applies its list again when a load succeeds later.
class LocalizationTest : public ::testing::Test {
protected:
    // Several tests look for SdkLogger lines in the capture, so its switch must be on before
    // anything loads.
    void SetUp() override {
        engine::Log::SetConsoleEnabled(false);
        Quorlin::AppSDK::Core::SdkLogger::EnabledLogs = true;
        QuorlinLocalization::Reset();
    }
    // Dropping the device override matters as much as the reset, since later tests would otherwise
    // run in the language set here.
    void TearDown() override {
        QuorlinLocalization::Reset();
        engine::DeviceLanguage::SetOverride(std::nullopt);
        engine::Log::SetConsoleEnabled(true);
    }
    // Loads with a callback that records the languages it was called with.
    void Load() {
        QuorlinLocalization::Initialize([this](const std::string& language) { reported.push_back(language); });
    }
    std::vector<std::string> reported;
    engine::LogCapture log;
};

TEST_F(LocalizationTest, LocaleTagsMapToTheLanguageNames) {
    // The region is ignored for most languages, so de_AT is German. For Chinese it decides, unless
    // a script is given: zh_HK is Traditional, but zh_Hans_HK is Simplified. Hyphens work like
    // underscores, and letter case does not matter.
    const std::vector<std::pair<std::string, L>> cases = {
        {"en_US", L::English},
        {"en", L::English},
        {"uk_UA", L::Ukrainian},
        {"de_AT", L::German},
        {"pt_BR", L::Portuguese},
        {"nb_NO", L::Norwegian},
        {"sr_Latn_RS", L::SerboCroatian},
        {"zh_Hans", L::ChineseSimplified},
        {"zh_CN", L::ChineseSimplified},
        {"zh", L::ChineseSimplified},
        {"zh_Hans_HK", L::ChineseSimplified},
        {"zh_TW", L::ChineseTraditional},
        {"zh_Hant", L::ChineseTraditional},
        {"zh_HK", L::ChineseTraditional},
        {"zh-Hant-TW", L::ChineseTraditional},
        {"xx", L::Unknown},
        {"", L::Unknown},
        {"ES_mx", L::Spanish},
    };
    for (const auto& [tag, language] : cases) EXPECT_EQ(LanguageFromLocale(tag), language) << tag;
    EXPECT_EQ(LanguageLowerName(L::ChineseSimplified), "chinesesimplified");
    EXPECT_EQ(LanguageLowerName(L::ChineseTraditional), "chinesetraditional");
    EXPECT_EQ(LanguageName(L::SerboCroatian), "SerboCroatian");
    // The lower-case language name completes the table's file name, so renaming a language also
    // changes which file is looked for.
    EXPECT_EQ(QuorlinLocalization::GetPathToLocalization(L::English), "localization_english");
    EXPECT_EQ(QuorlinLocalization::GetPathToLocalization(L::Unknown), "localization_unknown");
}

TEST_F(LocalizationTest, TheFirstMappablePreferredLocaleWins) {
    // xx_YY maps to nothing and is passed over; fr_CA then wins, and de_DE is not considered.
    EXPECT_EQ(LanguageFromLocales({"xx_YY", "fr_CA", "de_DE"}), L::French);
    EXPECT_EQ(LanguageFromLocales({"xx", "qq"}), L::Unknown);
    EXPECT_EQ(LanguageFromLocales({}), L::Unknown);
    engine::DeviceLanguage::SetOverride(std::vector<std::string>{"tlh", "uk_UA", "en_US"});
    EXPECT_EQ(QuorlinLocalization::GetCurrentSystemLang(), L::Ukrainian);
}

TEST_F(LocalizationTest, LanguageOverrideBeatsTheDeviceAndRefusesUnknownNames) {
    // A known device language is needed for the last step, where clearing the override must lead
    // back to English.
    engine::DeviceLanguage::SetOverride(std::vector<std::string>{"en_US"});
    // Language names are matched without regard to letter case, as this and the next name show.
    EXPECT_TRUE(QuorlinLocalization::SetLanguageOverride("german"));
    EXPECT_EQ(QuorlinLocalization::GetCurrentSystemLang(), L::German);
    EXPECT_TRUE(QuorlinLocalization::SetLanguageOverride("ChineseTraditional"));
    EXPECT_EQ(QuorlinLocalization::GetCurrentSystemLang(), L::ChineseTraditional);
    EXPECT_TRUE(QuorlinLocalization::SetLanguageOverride("uk_UA"));  // a locale tag also serves
    EXPECT_EQ(QuorlinLocalization::GetCurrentSystemLang(), L::Ukrainian);
    // A refused name returns false and leaves the earlier override in force; it does not fall back
    // to the device language.
    EXPECT_FALSE(QuorlinLocalization::SetLanguageOverride("klingon"));
    EXPECT_EQ(QuorlinLocalization::GetCurrentSystemLang(), L::Ukrainian);  // unchanged
    EXPECT_TRUE(QuorlinLocalization::SetLanguageOverride(std::nullopt));
    EXPECT_EQ(QuorlinLocalization::GetCurrentSystemLang(), L::English);
}

TEST_F(LocalizationTest, OverriddenLanguageLoadsItsShippedTable) {
    ASSERT_TRUE(QuorlinLocalization::SetLanguageOverride("ukrainian"));
    Load();
    ASSERT_TRUE(QuorlinLocalization::Initialized);
    // The callback receives the language name with its capital, not the lower-case form used in
    // the file name.
    EXPECT_EQ(reported, std::vector<std::string>{"Ukrainian"});
    EXPECT_EQ(QuorlinLocalization::GetLocalizationText(LocalizationKeys::LEVEL), "РІВЕНЬ");
    // A key missing from a loaded table gives no value, which a caller can tell apart from a text.
    EXPECT_EQ(QuorlinLocalization::GetLocalizationText("no_such_key"), std::nullopt);
    // Loaded once per process: a second initialize changes nothing and calls nothing.
    ASSERT_TRUE(QuorlinLocalization::SetLanguageOverride("german"));
    Load();
    EXPECT_EQ(reported.size(), 1u);
    EXPECT_EQ(QuorlinLocalization::GetLocalizationText(LocalizationKeys::LEVEL), "РІВЕНЬ");
}

TEST_F(LocalizationTest, MissingTableFallsBackToEnglishAndReportsTheDeviceLanguage) {
    TempContent content;
    content.Write("localization/localization_english.json", R"({ "level": "LEVEL", "count": 3, "empty": "" })");
    engine::DeviceLanguage::SetOverride(std::vector<std::string>{"uk_UA"});
    Load();
    EXPECT_TRUE(log.Contains("Localization for path localization_ukrainian dont exist. Trying read English"));
    // The report names the device's language even though the texts now come from the English
    // table, so a listener cannot conclude from it which table was read.
    EXPECT_EQ(reported, std::vector<std::string>{"Ukrainian"});
    EXPECT_EQ(QuorlinLocalization::GetLocalizationText("level"), "LEVEL");
    EXPECT_EQ(QuorlinLocalization::GetLocalizationText("count"), "3");  // non-strings read as their text
}

TEST_F(LocalizationTest, NoTableAtAllLeavesItUninitialisedAndEveryLookUpRetries) {
    // With nothing written to it, the temporary content offers no table at all, not even the
    // English fallback.
    TempContent content;
    Load();
    EXPECT_FALSE(QuorlinLocalization::Initialized);
    EXPECT_TRUE(log.Contains("[Quorlin] [ERROR] Critical error: Localizations dont exist"));
    // The callback belongs to a successful load; a failed one is visible only in the log and in
    // the flag.
    EXPECT_TRUE(reported.empty());
    EXPECT_EQ(QuorlinLocalization::GetLocalizationText("level"), std::nullopt);
    EXPECT_EQ(QuorlinLocalization::GetLocalizationText("level"), std::nullopt);
    // One line for each of the two look-ups: a failed attempt is not remembered, so the next
    // look-up tries again.
    EXPECT_EQ(log.Count("Try get text but localization not init. Start initialize"), 2);
    // The table appears later (say, a content update): the next look-up loads it.
    content.Write("localization/localization_english.json", R"({ "level": "LEVEL" })");
    engine::DeviceLanguage::SetOverride(std::vector<std::string>{"en_GB"});
    // No Load() comes before this: the look-up itself initializes the localization and then
    // answers from the new table.
    EXPECT_EQ(QuorlinLocalization::GetLocalizationText("level"), "LEVEL");
    EXPECT_TRUE(log.Contains("Quorlin localization loaded. Device lang -> English"));
}

TEST_F(LocalizationTest, UnparseableTableGivesNoEntriesAndNoCallback) {
    TempContent content;
    // The file exists but its JSON breaks off after the key. It must not count as loaded, or later
    // attempts to load would be skipped.
    content.Write("localization/localization_english.json", R"({ "level": )");
    engine::DeviceLanguage::SetOverride(std::vector<std::string>{"en_US"});
    Load();
    EXPECT_FALSE(QuorlinLocalization::Initialized);
    EXPECT_TRUE(reported.empty());
}

TEST_F(LocalizationTest, EveryShippedTableHasEveryKey) {
    int tables = 0;
    for (L language : {L::English, L::Ukrainian, L::German, L::Spanish, L::French}) {
        SCOPED_TRACE(LanguageName(language));
        // Without the reset the second pass would do nothing in Load() and would check the English
        // table again under another name.
        QuorlinLocalization::Reset();
        ASSERT_TRUE(QuorlinLocalization::SetLanguageOverride(LanguageLowerName(language)));
        Load();
        // A missing table would be covered by the English fallback and pass all the key checks
        // below, so only the log gives it away.
        ASSERT_FALSE(log.Contains("dont exist")) << "no shipped table";
        for (const auto& key : LocalizationKeys::All()) {
            auto text = QuorlinLocalization::GetLocalizationText(key);
            // An entry that is present but blank fails too, not just a missing one.
            EXPECT_TRUE(text && !text->empty()) << key;
        }
        ++tables;
    }
    EXPECT_EQ(tables, 5);
}

// Adds a small English table and an engine to the base fixture. Nothing is loaded during set-up,
// so each test decides whether the table or the labels come first.
class LocalizationLabelsTest : public LocalizationTest {
protected:
    void SetUp() override {
        LocalizationTest::SetUp();
        content.Write("localization/localization_english.json", R"({ "level": "LEVEL", "tap": "" })");
        engine::DeviceLanguage::SetOverride(std::vector<std::string>{"en_US"});
    }
    // A label object with its entity; the label starts with its authored wording.
    LocalizationUIEntity* Label(const std::string& key, const std::string& authored) {
        auto* object = engine::GameObject::Create("Label_" + key);
        object->AddComponent<engine::UiText>()->Text = authored;
        auto* entity = object->AddComponent<LocalizationUIEntity>();
        entity->LocalizationKey = key;
        return entity;
    }
    // Needs an entity whose object carries a UiText, because the result of the look-up is used
    // unchecked.
    static std::string TextOf(LocalizationUIEntity* e) { return e->GetComponent<engine::UiText>()->Text; }
    // Declared before the engine and therefore destroyed after it, so the content outlasts the
    // objects that use it.
    TempContent content;
    engine::Engine eng;
};

TEST_F(LocalizationLabelsTest, EntitiesTranslateOnStartAndKeepAuthoredTextWithoutAnEntry) {
    Load();
    auto* level = Label("level", "authored level");
    auto* empty = Label("tap", "authored tap");
    auto* absent = Label("nope", "authored nope");
    // The labels still show their authored wording until this frame starts their entities.
    eng.RunFrames(1, 0.02f);
    EXPECT_EQ(TextOf(level), "LEVEL");
    EXPECT_EQ(TextOf(empty), "authored tap");
    // A key without an entry leaves the authored wording alone, so a gap in a table never blanks a
    // label.
    EXPECT_EQ(TextOf(absent), "authored nope");
}

TEST_F(LocalizationLabelsTest, ControllerAppliesItsListAgainWhenATableLoadsLater) {
    // Scene components start before any table exists (no table in the folder yet).
    content.Write("localization/localization_english.json", "not json");
    auto* level = Label("level", "authored");
    auto* bare = engine::GameObject::Create("NoLabel")->AddComponent<LocalizationUIEntity>();
    bare->LocalizationKey = "level";
    auto* controller = engine::GameObject::Create("Localizer")->AddComponent<LocalizationController>();
    // The list mixes a working label, an entity without a text and an empty reference; the last
    // two must be passed over without stopping the first from being translated.
    controller->LocalizationUiEntities = {engine::Ref<LocalizationUIEntity>(level),
                                          engine::Ref<LocalizationUIEntity>(bare), engine::Ref<LocalizationUIEntity>()};
    eng.RunFrames(1, 0.02f);
    EXPECT_EQ(TextOf(level), "authored");
    EXPECT_FALSE(QuorlinLocalization::Initialized);

    content.Write("localization/localization_english.json", R"({ "level": "LEVEL" })");
    // Drops the lines of the first frame, when look-ups ran without a table, so that the check
    // below sees only what the coming load causes.
    log.Clear();
    Load();
    // No frame has run since Load(), so the controller must have updated the label during the load
    // itself.
    EXPECT_EQ(TextOf(level), "LEVEL");
    // The label-less entity was skipped without a look-up (a look-up would not have been needed anyway,
    // but it must not crash or warn).
    EXPECT_FALSE(log.Contains("Try get text"));

    // A destroyed controller no longer hears loads.
    engine::GameObject::Destroy(&controller->gameObject());
    // Gives the destruction a frame to take effect before the next load is announced.
    eng.RunFrames(1, 0.02f);
    level->GetComponent<engine::UiText>()->Text = "changed";
    // With the flag still set, Load() would return early and the marker text would survive whether
    // or not the controller was gone.
    QuorlinLocalization::Initialized = false;
    Load();
    EXPECT_EQ(TextOf(level), "changed");
}

}  // namespace frametest

namespace frametest {

TEST_F(LocalizationLabelsTest, TemplateBuiltLabelsAreTranslated) {
    // Both sets of types must be known before the template is loaded, since it names its
    // components by type.
    engine::RegisterUiTypes();
    Quorlin::AppSDK::RegisterFrameTypes();
    // Elsewhere has no text of its own and points its TextBox at Level, so two entities serve one
    // label. The controller's list refers to both objects by name.
    content.Write("templates/labels.json", R"({ "name": "Labels", "children": [
        { "name": "Level", "components": [ { "type": "Text", "Text": "authored" },
                                            { "type": "LocalizationUIEntity", "LocalizationKey": "level" } ] },
        { "name": "Elsewhere", "components": [
            { "type": "LocalizationUIEntity", "LocalizationKey": "level", "TextBox": { "$ref": "Level" } } ] },
        { "name": "Localizer", "components": [ { "type": "LocalizationController",
            "LocalizationUiEntities": [ { "$ref": "Level" }, { "$ref": "Elsewhere" } ] } ] } ] })");
    std::vector<std::string> errors;
    engine::TemplateRef tpl = engine::Resources::Load("templates/labels", &errors);
    ASSERT_TRUE(tpl) << (errors.empty() ? "" : errors[0]);
    engine::GameObject* root = engine::Instantiate(tpl);
    ASSERT_TRUE(root);
    Load();
    eng.RunFrames(1, 0.02f);
    // Only Level carries a Text component, so the first one found is the label in question.
    auto* label = root->GetComponentInChildren<engine::UiText>();
    ASSERT_TRUE(label);
    EXPECT_EQ(label->Text, "LEVEL");

    // The field name is misspelt on purpose. The whole template must be refused instead of
    // silently dropping the key, and the error must give the file and the path to the field.
    content.Write("templates/bad.json",
                  R"({ "components": [ { "type": "LocalizationUIEntity", "LocalizationKy": "x" } ] })");
    EXPECT_FALSE(engine::Resources::Load("templates/bad", &errors));
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("bad.json: /components/0/LocalizationKy: unknown field"), std::string::npos) << errors[0];
}

}  // namespace frametest
