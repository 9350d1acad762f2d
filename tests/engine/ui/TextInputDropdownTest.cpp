// The text input field and the drop-down list in real headless frames: focus by press and Tab, typing
// with UTF-8 and the editing keys, selection by click and by keyboard, the list above its neighbours.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"

using namespace engine;

namespace {

class TextControls : public ::testing::Test {
protected:
    void SetUp() override {
        // Half the 1080 x 1920 reference size with the same aspect ratio, so reference positions
        // map to the screen by plain division, as Press does.
        e.Input().SetScreenSize(540, 960);
        // The engine takes ownership of the system; `ui` merely points at it and is valid as long
        // as `e` lives.
        ui = &e.AddSystem(std::make_unique<UiSystem>(e));
        canvas = GameObject::Create("Canvas");
        canvas->AddComponent<Canvas>();
        canvas->AddComponent<RectTransform>();
    }
    // An element placed by its centre in reference units (1080 x 1920, y up).
    GameObject* Element(const std::string& name, Transform* parent, Vec2 centre, Vec2 size) {
        GameObject* obj = GameObject::Create(name, parent);
        auto* rt = obj->AddComponent<RectTransform>();
        // Both anchors sit on the parent's lower left corner, so the position counts from there
        // and SizeDelta is the full size.
        rt->AnchorMin = rt->AnchorMax = {0, 0};
        rt->AnchoredPosition = centre;
        rt->SizeDelta = size;
        obj->AddComponent<UiImage>();
        return obj;
    }
    UiText* Label(GameObject* parent) {
        GameObject* obj = GameObject::Create("Label", &parent->transform());
        obj->AddComponent<RectTransform>()->Stretch();
        return obj->AddComponent<UiText>();
    }
    InputField* Field(const std::string& name, Vec2 centre) {
        GameObject* obj = Element(name, &canvas->transform(), centre, {600, 100});
        auto* field = obj->AddComponent<InputField>();
        // The typed text and the hint get a label each, both stretched over the field, since the
        // field shows one or the other.
        field->TextComponent = Ref<UiText>(Label(obj));
        field->Hint = Ref<UiText>(Label(obj));
        field->Hint->Text = "Enter text...";
        return field;
    }
    Dropdown* MakeDropdown(Vec2 centre) {
        GameObject* obj = Element("Dropdown", &canvas->transform(), centre, {600, 100});
        auto* dropdown = obj->AddComponent<Dropdown>();
        dropdown->CaptionText = Ref<UiText>(Label(obj));
        // The list hangs below the control on its own canvas layer, as authored content does.
        GameObject* list = GameObject::Create("List", &obj->transform());
        auto* rt = list->AddComponent<RectTransform>();
        // The anchors span the control's bottom edge and the pivot is the list's top centre, so
        // the list is as wide as the control and grows downwards from it.
        rt->AnchorMin = {0, 0};
        rt->AnchorMax = {1, 0};
        rt->Pivot = {0.5f, 1};
        list->AddComponent<Canvas>()->SortingOrder = 50;
        // The template stays inactive, so that it is not drawn and takes no presses itself.
        list->SetActive(false);
        dropdown->Template = Ref<RectTransform>(rt);
        dropdown->ItemHeight = 100;
        return dropdown;
    }
    void Press(Vec2 ref) {
        // Pointer events use fractions of the screen with y pointing down, hence the flip: (540,
        // 1000) becomes (0.5, about 0.479).
        Vec2 at{ref.x / 1080.0f, 1.0f - ref.y / 1920.0f};
        e.Input().Queue({InputEventType::PointerDown, at, {}, 0});
        e.Frame(0.02f);
        // The release goes into a frame of its own, so the interface sees the pointer held for one
        // frame as with a real press.
        e.Input().Queue({InputEventType::PointerUp, at, {}, 0});
        e.Frame(0.02f);
    }
    void Tap(const std::string& name) {
        // The position is looked up once and used for both events, so the release lands where the
        // press did even if the press changed the layout. A failed lookup leaves this helper only,
        // not the test.
        auto at = ui->LocateElement(name);
        ASSERT_TRUE(at) << name;
        e.Input().Queue({InputEventType::PointerDown, *at, {}, 0});
        e.Frame(0.02f);
        e.Input().Queue({InputEventType::PointerUp, *at, {}, 0});
        e.Frame(0.02f);
    }
    void Type(const std::string& text) {
        e.Input().Queue({InputEventType::Text, {}, text, 0});
        e.Frame(0.02f);
    }
    void Key(const std::string& key) {
        // Down and up share one frame. Tests that ask the input about a held or fresh key queue
        // the events themselves.
        e.Input().Queue({InputEventType::KeyDown, {}, key, 0});
        e.Input().Queue({InputEventType::KeyUp, {}, key, 0});
        e.Frame(0.02f);
    }

    Engine e;
    UiSystem* ui = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(TextControls, APressFocusesTheFieldAndTypingEditsItByCharacter) {
    InputField* field = Field("Name", {540, 1000});
    std::vector<std::string> changes, ends;
    field->OnValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->OnEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });
    Type("ignored");
    EXPECT_EQ(field->Text, "") << "nothing is typed into a field without the focus";
    e.Frame(0.02f);
    EXPECT_TRUE(field->Hint->enabled());

    Press({540, 1000});
    ASSERT_TRUE(field->IsFocused());
    EXPECT_EQ(ui->FocusedControl(), field);
    EXPECT_FALSE(field->Hint->enabled()) << "the hint gives way to the caret";
    Type("Kyiv ");
    // Mixes characters of two, three and four bytes in UTF-8. The two Backspaces that follow must
    // take off the emoji and then the euro sign, seven bytes in all.
    Type("Київ€😀");
    EXPECT_EQ(field->Text, "Kyiv Київ€😀");
    Key("Backspace");
    Key("Backspace");
    EXPECT_EQ(field->Text, "Kyiv Київ") << "Backspace removes whole characters, never a byte of one";
    // Home and Right put the caret after K. Typing there gives "Kï" before the caret and "yiv"
    // after it, and Delete then removes the y.
    Key("Home");
    Key("Right");
    Type("ï");
    Key("Delete");
    EXPECT_EQ(field->Text, "Kïiv Київ");
    // The label is refreshed during a frame, so one more runs before it is read. The caret bar is
    // part of the label's text and never of the field's.
    e.Frame(0.02f);
    EXPECT_EQ(field->TextComponent->Text, "Kï|iv Київ") << "the label shows the caret where typing goes";
    Type("\t\n");
    EXPECT_EQ(field->Text, "Kïiv Київ") << "control characters are not typed";

    Press({100, 100});  // empty space
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ui->FocusedControl(), nullptr);
    // Losing the focus ends the edit once, with the final text. Typing and editing before that
    // raised no end event.
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], "Kïiv Київ");
    e.Frame(0.02f);
    EXPECT_EQ(field->TextComponent->Text, "Kïiv Київ");
    Type("x");
    EXPECT_EQ(field->Text, "Kïiv Київ");
    // The x typed without the focus reached neither the text nor the change listener.
    EXPECT_EQ(changes.back(), "Kïiv Київ");
}

TEST_F(TextControls, LimitTabAndTheGameKeysWhileTyping) {
    InputField* first = Field("First", {540, 1200});
    InputField* second = Field("Second", {540, 1000});
    first->CharacterLimit = 3;
    Press({540, 1200});
    Type("12345");
    // Input beyond the limit is cut and not refused as a whole: the first three characters stay.
    EXPECT_EQ(first->Text, "123");
    Key("Backspace");
    Key("Backspace");
    Key("Backspace");
    Key("Backspace");  // nothing left to remove
    EXPECT_EQ(first->Text, "");

    // Only the key goes down, without a text event, so the check is about whether the focused
    // field hides the key from the game.
    e.Input().Queue({InputEventType::KeyDown, {}, "2", 0});
    e.Frame(0.02f);
    EXPECT_FALSE(e.Input().GetKeyDown("2")) << "a character typed into a field is no game shortcut";
    // The release is handled in the frame run by the next call. It frees the key, so pressing it
    // again later counts as a new press.
    e.Input().Queue({InputEventType::KeyUp, {}, "2", 0});
    Key("Tab");
    EXPECT_TRUE(second->IsFocused());
    EXPECT_FALSE(first->IsFocused());
    Key("Tab");
    EXPECT_TRUE(first->IsFocused()) << "Tab wraps around";

    // The first field still has the focus here. Pressing the disabled one takes the focus away and
    // gives it to nobody.
    second->Interactable = false;
    Press({540, 1000});
    EXPECT_EQ(ui->FocusedControl(), nullptr) << "a field that is not interactable takes no focus";
    e.Input().Queue({InputEventType::KeyDown, {}, "2", 0});
    e.Frame(0.02f);
    EXPECT_TRUE(e.Input().GetKeyDown("2")) << "without a focused field the game has its keys back";
}

TEST_F(TextControls, DropdownSelectsByClickOverTheControlsBelowAndClosesOnAPressElsewhere) {
    Dropdown* dropdown = MakeDropdown({540, 1500});
    int belowClicks = 0;
    // A button right under the first list rows: the open list must take the press instead.
    GameObject* below = Element("Below", &canvas->transform(), {540, 1300}, {600, 200});
    below->AddComponent<Button>()->OnClick.AddListener([&] { ++belowClicks; });
    std::vector<int> changes;
    dropdown->OnValueChanged.AddListener([&](int v) { changes.push_back(v); });
    dropdown->AddOptions({"Control", "RushEconomy", "GentleFeedback"});
    e.Frame(0.02f);
    EXPECT_EQ(dropdown->CaptionString(), "Control");

    Tap("Dropdown");
    ASSERT_TRUE(dropdown->IsExpanded());
    // Gives the opened list a frame to be laid out before its rows are located by name.
    e.Frame(0.02f);
    // The control's bottom edge is at 1500 - 50 = 1450. With rows of 100, Item1 covers y 1350 to
    // 1250, within the button's 1400 to 1200, so this tap hits both and the list's higher sorting
    // order has to decide.
    Tap("Item1");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(belowClicks, 0);
    EXPECT_EQ(dropdown->Value, 1);
    EXPECT_EQ(dropdown->ItemText(), "RushEconomy");
    EXPECT_EQ(dropdown->CaptionString(), "RushEconomy");
    // One notification for one choice; filling in the options earlier raised none.
    EXPECT_EQ(changes, std::vector<int>{1});
    e.Frame(0.02f);
    EXPECT_FALSE(ui->LocateElement("Item1")) << "the closed list's items are gone";

    Tap("Dropdown");
    ASSERT_TRUE(dropdown->IsExpanded());
    // The press lands on empty space, so it closes the list without choosing anything.
    Press({100, 100});
    EXPECT_FALSE(dropdown->IsExpanded()) << "a press elsewhere closes the list";
    EXPECT_EQ(dropdown->Value, 1);
    Tap("Below");
    EXPECT_EQ(belowClicks, 1) << "with the list closed the button below works again";
}

TEST_F(TextControls, DropdownByKeyboardAndItsOptionsReplaced) {
    Dropdown* dropdown = MakeDropdown({540, 1500});
    dropdown->AddOptions({"A", "B"});
    Tap("Dropdown");  // focus, and open
    // Return picks the current row, here still the first, so the list closes and the value stays
    // 0.
    Key("Return");
    EXPECT_FALSE(dropdown->IsExpanded());
    // With the list closed but the control focused, the arrows change the value directly: 0 to 1,
    // and the second press stays at 1.
    Key("Down");
    Key("Down");  // clamped at the last option
    EXPECT_EQ(dropdown->Value, 1);
    Key("Up");
    EXPECT_EQ(dropdown->CaptionString(), "A");
    Key("Space");
    EXPECT_TRUE(dropdown->IsExpanded());
    // With the list open, Down moves from A to B and Return confirms it.
    Key("Down");
    Key("Return");
    EXPECT_FALSE(dropdown->IsExpanded());
    EXPECT_EQ(dropdown->ItemText(), "B");

    // With no options left the value has nothing to refer to, so both texts come back empty and do
    // not read past the list.
    dropdown->ClearOptions();
    EXPECT_EQ(dropdown->ItemText(), "");
    EXPECT_EQ(dropdown->CaptionString(), "");
    Key("Return");
    EXPECT_FALSE(dropdown->IsExpanded()) << "an empty list does not open";
    dropdown->AddOptions({"C"});
    // Options added to an empty list show the first one at once, without a frame or a selection in
    // between.
    EXPECT_EQ(dropdown->CaptionString(), "C");
}

}  // namespace
