// Interface behaviour in real headless frames: layout, pointer routing and the composite controls.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CoinBurstEffect.h"
#include "engine/ui/FloatingJoystick.h"
#include "engine/ui/PageView.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiHooks.h"
#include "engine/ui/UiImage.h"
#include "engine/ui/UiLayoutCheck.h"
#include "engine/ui/UiOverlapAllowed.h"
#include "engine/ui/UiSystem.h"
#include "engine/ui/UiText.h"
#include "engine/ui/UiTypes.h"

using namespace engine;

namespace {

class UiScene : public ::testing::Test {
protected:
    void SetUp() override {
        e.Input().SetScreenSize(540, 960);
        ui = &e.AddSystem(std::make_unique<UiSystem>(e));
        canvas = MakeCanvas("Canvas", 0);
    }

    // A fresh layout's elements, by object name, in drawing order.
    std::vector<std::string> LaidOutNames() {
        ui->Layout();
        std::vector<std::string> names;
        for (const auto& el : ui->Elements()) names.push_back(el.Rect->gameObject().name());
        return names;
    }
    GameObject* MakeCanvas(const std::string& name, int sorting) {
        GameObject* obj = GameObject::Create(name);
        obj->AddComponent<Canvas>()->SortingOrder = sorting;
        obj->AddComponent<RectTransform>();
        return obj;
    }
    // An element with a raycast image; centre and size in reference units of a 1080x1920 canvas.
    GameObject* Element(const std::string& name, GameObject* parent, Vec2 centre, Vec2 size, bool image = true) {
        GameObject* obj = GameObject::Create(name, &parent->transform());
        auto* rt = obj->AddComponent<RectTransform>();
        rt->AnchorMin = rt->AnchorMax = {0, 0};
        rt->AnchoredPosition = centre;
        rt->SizeDelta = size;
        if (image) obj->AddComponent<UiImage>();
        return obj;
    }
    Button* MakeButton(const std::string& name, GameObject* parent, Vec2 centre, int* clicks) {
        GameObject* obj = Element(name, parent, centre, {200, 100});
        auto* b = obj->AddComponent<Button>();
        b->OnClick.AddListener([clicks] { ++*clicks; });
        return b;
    }
    // Reference units (y up) to a window fraction (y down) of a 1080x1920 canvas.
    static Vec2 At(Vec2 ref) { return {ref.x / 1080.0f, 1.0f - ref.y / 1920.0f}; }
    void Down(Vec2 ref) { Send(InputEventType::PointerDown, ref); }
    void Move(Vec2 ref) { Send(InputEventType::PointerMove, ref); }
    void Up(Vec2 ref) { Send(InputEventType::PointerUp, ref); }
    void Send(InputEventType type, Vec2 ref) {
        e.Input().Queue({type, At(ref), {}, 0});
        e.Frame(0.02f);
    }
    void Tap(Vec2 ref) {
        Down(ref);
        Up(ref);
    }

    Engine e;
    UiSystem* ui = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(UiScene, AnchoredElementsFollowTheWindowSize) {
    GameObject* corner = GameObject::Create("Corner", &canvas->transform());
    auto* rt = corner->AddComponent<RectTransform>();
    rt->AnchorMin = rt->AnchorMax = rt->Pivot = {1, 1};
    rt->AnchoredPosition = {-20, -20};
    rt->SizeDelta = {100, 100};
    struct Case {
        int w, h;
    } cases[] = {{540, 960}, {1080, 960}};  // the reference shape, then a window twice as wide
    for (const Case& c : cases) {
        e.Input().SetScreenSize(c.w, c.h);
        auto at = ui->LocateElement("Corner");
        ASSERT_TRUE(at);
        Canvas* cv = canvas->GetComponent<Canvas>();
        float scale = cv->ScaleFactor();
        EXPECT_NEAR(cv->CanvasSize().x, c.w / scale, 1e-3f);
        // The corner element keeps 20 units of margin from the top-right in canvas units.
        EXPECT_NEAR(rt->WorldRect().Max().x, cv->CanvasSize().x - 20, 1e-3f);
        EXPECT_NEAR(rt->WorldRect().Max().y, cv->CanvasSize().y - 20, 1e-3f);
        EXPECT_NEAR(at->x, 1.0f - 70.0f * scale / c.w, 1e-4f);
        EXPECT_NEAR(at->y, 70.0f * scale / c.h, 1e-4f);
    }
    EXPECT_NEAR(canvas->GetComponent<Canvas>()->ScaleFactor(), std::sqrt(0.5f), 1e-4f);
}

TEST_F(UiScene, TopmostElementTakesThePress) {
    int a = 0, b = 0, top = 0;
    MakeButton("A", canvas, {500, 500}, &a);
    MakeButton("B", canvas, {550, 500}, &b);  // later sibling, overlaps A's right half
    Tap({560, 500});
    Tap({420, 500});
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);

    // A canvas with a higher sorting order wins wherever it sits in the scene.
    GameObject* overlay = MakeCanvas("Overlay", 5);
    Button* overlayButton = MakeButton("Top", overlay, {560, 500}, &top);
    canvas->transform().SetSiblingIndex(1);
    Tap({560, 500});
    EXPECT_EQ(top, 1);
    EXPECT_EQ(b, 1);

    // Inactive and non-raycast elements are skipped; the press reaches what is below.
    overlayButton->gameObject().SetActive(false);
    Tap({560, 500});
    EXPECT_EQ(b, 2);
    overlayButton->gameObject().SetActive(true);
    overlayButton->GetComponent<UiImage>()->RaycastTarget = false;
    Tap({560, 500});
    EXPECT_EQ(b, 3);
    EXPECT_EQ(top, 1);
}

TEST_F(UiScene, CanvasGroupsBlockOrPassPresses) {
    int below = 0, inGroup = 0;
    MakeButton("Below", canvas, {500, 500}, &below);
    GameObject* panel = Element("Panel", canvas, {540, 960}, {1080, 1920}, false);
    auto* group = panel->AddComponent<CanvasGroup>();
    Button* b = MakeButton("InGroup", panel, {500, 500}, &inGroup);
    group->Interactable = false;
    Tap({500, 500});
    EXPECT_EQ(inGroup, 0);
    EXPECT_EQ(below, 0);  // a non-interactable group still hides what is below
    EXPECT_FALSE(ui->IsPointerOverInteractable());
    group->BlocksRaycasts = false;
    Tap({500, 500});
    EXPECT_EQ(below, 1);  // without raycasts the press passes through
    group->Interactable = group->BlocksRaycasts = true;
    b->SetInteractable(false);
    Tap({500, 500});
    EXPECT_EQ(inGroup, 0);
    EXPECT_EQ(below, 1);
    b->SetInteractable(true);
    Tap({500, 500});
    EXPECT_EQ(inGroup, 1);
    EXPECT_TRUE(ui->IsPointerOverInteractable());
}

TEST_F(UiScene, ButtonClicksOnlyWhenPressedAndReleasedInside) {
    int clicks = 0;
    Button* b = MakeButton("B", canvas, {500, 500}, &clicks);
    Down({500, 500});
    EXPECT_TRUE(b->IsPressed());
    Move({900, 1500});
    EXPECT_FALSE(b->IsPressed());
    Up({900, 1500});
    EXPECT_EQ(clicks, 0);  // dragged off before release
    Down({900, 1500});
    Move({500, 500});
    Up({500, 500});
    EXPECT_EQ(clicks, 0);  // pressed elsewhere
    Down({500, 500});
    Move({900, 1500});
    Move({510, 505});
    Up({510, 505});
    EXPECT_EQ(clicks, 1);  // came back inside before release
    // A press and release within one frame still clicks (scripted taps).
    e.Input().Queue({InputEventType::PointerDown, At({500, 500}), {}, 0});
    e.Input().Queue({InputEventType::PointerUp, At({500, 500}), {}, 0});
    e.Frame(0.02f);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiScene, SliderFollowsThePointerAndMovesItsFill) {
    GameObject* obj = Element("Slider", canvas, {540, 500}, {400, 40});
    auto* s = obj->AddComponent<Slider>();
    GameObject* fill = Element("Fill", obj, {0, 0}, {0, 0});
    s->FillRect = Ref<RectTransform>(fill->GetComponent<RectTransform>());
    s->Max = 10;
    s->WholeNumbers = true;
    float reported = -1;
    s->OnValueChanged.AddListener([&](float v) { reported = v; });
    Down({340 + 100, 500});
    Move({340 + 300, 500});
    Up({340 + 300, 500});
    EXPECT_FLOAT_EQ(s->Value, 8);  // 300 of 400 -> 7.5, rounded
    EXPECT_FLOAT_EQ(reported, 8);
    e.Frame(0.02f);
    EXPECT_NEAR(fill->GetComponent<RectTransform>()->WorldRect().Size.x, 320, 1e-3f);
    s->SetValue(99);
    EXPECT_FLOAT_EQ(s->Value, 10);
}

TEST_F(UiScene, JoystickShowsBaseSteersAndStartsOnce) {
    int buttonClicks = 0;
    MakeButton("Pause", canvas, {100, 1800}, &buttonClicks);
    GameObject* area = Element("Joystick", canvas, {540, 960}, {1080, 1920}, false);
    area->transform().SetSiblingIndex(0);  // behind the buttons
    auto* stick = area->AddComponent<FloatingJoystick>();
    GameObject* base = Element("Base", area, {0, 0}, {200, 200});
    base->GetComponent<RectTransform>()->AnchorMin = base->GetComponent<RectTransform>()->AnchorMax = {0.5f, 0.5f};
    GameObject* handle = Element("Handle", base, {0, 0}, {80, 80});
    auto* handleRt = handle->GetComponent<RectTransform>();
    handleRt->AnchorMin = handleRt->AnchorMax = {0.5f, 0.5f};
    stick->Base = Ref<RectTransform>(base->GetComponent<RectTransform>());
    stick->Handle = Ref<RectTransform>(handleRt);
    int starts = 0, downs = 0, ups = 0;
    stick->OnStartGame.AddListener([&] { ++starts; });
    stick->OnPointerDown.AddListener([&] { ++downs; });
    stick->OnPointerUp.AddListener([&] { ++ups; });
    e.Frame(0.02f);
    EXPECT_FALSE(base->activeSelf());

    Tap({100, 1800});  // the button above takes it
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(downs, 0);

    Down({300, 400});
    EXPECT_TRUE(base->activeSelf());
    EXPECT_NEAR(base->GetComponent<RectTransform>()->WorldRect().Center().x, 300, 1e-3f);
    {
        // The next layout keeps it under the thumb: the hidden base learnt its parent's rect at the press.
        Vec2 placed = base->GetComponent<RectTransform>()->WorldRect().Center();
        e.Frame(0.02f);
        Vec2 laidOut = base->GetComponent<RectTransform>()->WorldRect().Center();
        EXPECT_NEAR(laidOut.x, placed.x, 1e-3f);
        EXPECT_NEAR(laidOut.y, placed.y, 1e-3f);
    }
    EXPECT_EQ(starts, 1);
    Move({305, 400});
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));  // dead zone
    Move({350, 400});
    EXPECT_NEAR(stick->Direction().x, 0.5f, 1e-4f);
    EXPECT_NEAR(handleRt->WorldRect().Center().x, 350, 1e-2f);
    Move({300, 900});
    EXPECT_NEAR(stick->Direction().y, 1.0f, 1e-4f);
    EXPECT_FALSE(ui->IsPointerOverInteractable());
    Up({300, 900});
    EXPECT_FALSE(base->activeSelf());
    EXPECT_EQ(stick->Direction(), Vec2(0, 0));
    EXPECT_EQ(ups, 1);

    Tap({600, 600});
    EXPECT_EQ(starts, 1);  // only the first press starts the game
    EXPECT_EQ(downs, 2);
    stick->ResetStartGameFlag();
    Tap({600, 600});
    EXPECT_EQ(starts, 2);
}

class PageViewScene : public UiScene {
protected:
    void SetUp() override {
        UiScene::SetUp();
        GameObject* view = Element("Pages", canvas, {540, 960}, {1000, 1000}, false);
        pages = view->AddComponent<PageView>();
        GameObject* content = GameObject::Create("Content", &view->transform());
        content->AddComponent<RectTransform>();
        pages->Content = Ref<RectTransform>(content->GetComponent<RectTransform>());
        for (int i = 0; i < 3; ++i) {
            GameObject* page = Element("Page" + std::to_string(i), content, {0, 0}, {0, 0}, false);
            cells[i] = MakeButton("Cell" + std::to_string(i), page, {500, 500}, &clicks[i]);
        }
        pages->OnPageTarget.AddListener([this](int p) { targets.push_back(p); });
        e.Frame(0.02f);
    }
    void Settle() { e.RunFrames(100, 0.02f); }

    PageView* pages = nullptr;
    Button* cells[3] = {};
    int clicks[3] = {};
    std::vector<int> targets;
};

TEST_F(PageViewScene, SlowDragSnapsToTheNearestPage) {
    Down({800, 960});
    for (int x = 780; x >= 200; x -= 20) Move({static_cast<float>(x), 960});  // 0.6 page, slowly
    for (int i = 0; i < 5; ++i) Move({200, 960});
    Up({200, 960});
    EXPECT_EQ(targets, std::vector<int>{1});
    Settle();
    EXPECT_EQ(pages->CurrentPage(), 1);
    EXPECT_TRUE(pages->IsSettled());
    EXPECT_EQ(clicks[0], 0);  // the drag began on a page's button but scrolled instead
    // Page 1 now sits in view: its cell is where page 0's was.
    EXPECT_NEAR(cells[1]->GetComponent<RectTransform>()->WorldRect().Center().x, 540, 1e-2f);
    Down({700, 960});
    for (int x = 680; x >= 560; x -= 20) Move({static_cast<float>(x), 960});  // 0.14 page, slowly
    for (int i = 0; i < 5; ++i) Move({560, 960});
    Up({560, 960});
    Settle();
    EXPECT_EQ(pages->CurrentPage(), 1);
}

TEST_F(PageViewScene, FastSwipeTurnsOnePageAndJumpsReportTheTarget) {
    Down({700, 960});
    Move({640, 960});
    Move({560, 960});
    Up({560, 960});  // 0.14 page in 0.04 s
    EXPECT_EQ(pages->CurrentPage(), 1);
    Settle();
    Down({300, 960});
    Move({400, 960});
    Move({500, 960});
    Up({500, 960});
    EXPECT_EQ(pages->CurrentPage(), 0);
    pages->GoToPage(2, false);
    EXPECT_FLOAT_EQ(pages->ScrollPosition(), 2.0f);
    pages->GoToPage(7, true);  // clamped to the last page
    EXPECT_EQ(targets, (std::vector<int>{1, 0, 2, 2}));
    Tap({540, 960});
    EXPECT_EQ(clicks[2], 1);  // a tap without drag still reaches the cell
}

TEST_F(UiScene, LocateElementFindsActiveElementsByName) {
    int clicks = 0;
    MakeButton("Play", canvas, {540, 300}, &clicks);
    auto at = ui->LocateElement("Play");
    ASSERT_TRUE(at);
    EXPECT_NEAR(at->x, 0.5f, 1e-4f);
    EXPECT_NEAR(at->y, 1.0f - 300.0f / 1920.0f, 1e-4f);
    e.Input().Queue({InputEventType::PointerDown, *at, {}, 0});
    e.Frame(0.02f);
    e.Input().Queue({InputEventType::PointerUp, *at, {}, 0});
    e.Frame(0.02f);
    EXPECT_EQ(clicks, 1);
    EXPECT_FALSE(ui->LocateElement("Missing"));
    canvas->SetActive(false);
    EXPECT_FALSE(ui->LocateElement("Play"));
}

// A window resting hidden is shrunk to scale 0 and faded to alpha 0. Neither its buttons nor its
// collapsed rect may take a press, and a scripted tap must not find them.
TEST_F(UiScene, HiddenAndCollapsedElementsTakeNoPressesAndCannotBeLocated) {
    int below = 0, hidden = 0;
    MakeButton("Below", canvas, {540, 500}, &below);
    GameObject* window = Element("Window", canvas, {540, 500}, {400, 400}, false);
    auto* group = window->AddComponent<CanvasGroup>();
    GameObject* buttonObj = &MakeButton("Hidden", window, {0, 0}, &hidden)->gameObject();
    auto* brt = buttonObj->GetComponent<RectTransform>();
    brt->AnchorMin = brt->AnchorMax = {0.5f, 0.5f};
    brt->AnchoredPosition = {0, 0};

    struct Case {
        const char* what;
        float alpha;
        float scale;
        bool reachesHidden;
    } cases[] = {{"shown", 1, 1, true}, {"faded out", 0, 1, false}, {"shrunk to nothing", 1, 0, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        group->Alpha = c.alpha;
        window->transform().SetLocalScale(Vec3(c.scale, c.scale, 1));
        below = hidden = 0;
        Tap({540, 500});
        EXPECT_EQ(hidden, c.reachesHidden ? 1 : 0);
        EXPECT_EQ(below, c.reachesHidden ? 0 : 1) << "the press reaches what is drawn below";
        EXPECT_EQ(ui->LocateElement("Hidden").has_value(), c.reachesHidden);
    }
}

// The layout check lists what is seen and reports overlaps, except those the layout declares.
TEST_F(UiScene, LayoutCheckReportsOnlyUndeclaredOverlaps) {
    auto label = [&](const std::string& name, GameObject* parent, Vec2 centre, Vec2 size) {
        GameObject* obj = Element(name, parent, centre, size, false);
        obj->AddComponent<UiText>()->Text = name;
        return obj;
    };
    GameObject* backdrop = Element("Backdrop", canvas, {0, 0}, {0, 0});  // a dimmer stretched over the canvas
    backdrop->GetComponent<RectTransform>()->AnchorMax = {1, 1};
    GameObject* button = Element("Button", canvas, {300, 300}, {300, 120});
    label("Caption", button, {150, 60}, {260, 100});  // a label on its own button
    label("Score", canvas, {540, 1500}, {400, 100});
    GameObject* best = label("Best", canvas, {540, 1420}, {400, 100});  // 20 units into the score: a real overlap
    GameObject* gauge = Element("Gauge", canvas, {800, 300}, {200, 200}, false);
    Element("Back", gauge, {100, 100}, {200, 200});
    label("Fill", gauge, {100, 100}, {200, 200});
    label("Edge", canvas, {540, 1650}, {400, 100});  // touches the score's top edge only
    GameObject* hiddenLabel = label("Faded", canvas, {300, 300}, {300, 120});
    hiddenLabel->AddComponent<CanvasGroup>()->Alpha = 0;
    GameObject* fading = label("Fading", canvas, {540, 1500}, {400, 100});  // a window on its way in
    fading->AddComponent<CanvasGroup>()->Alpha = 0.5f;

    UiLayoutCheck check = UiLayoutCheck::Run(*ui);
    std::vector<std::string> paths;
    for (const auto& item : check.Items()) paths.push_back(item.Path);
    EXPECT_EQ(paths,
              (std::vector<std::string>{"Canvas/Button", "Canvas/Button/Caption", "Canvas/Score", "Canvas/Best",
                                        "Canvas/Gauge/Back", "Canvas/Gauge/Fill", "Canvas/Edge", "Canvas/Fading"}));
    EXPECT_TRUE(check.Items().back().Fading) << "listed, but not compared while it fades";
    auto pairs = [&] {
        std::vector<std::string> out;
        for (const auto& o : check.Overlaps()) out.push_back(check.Items()[o.A].Path + " + " + check.Items()[o.B].Path);
        return out;
    };
    EXPECT_EQ(pairs(),
              (std::vector<std::string>{"Canvas/Score + Canvas/Best", "Canvas/Gauge/Back + Canvas/Gauge/Fill"}));
    EXPECT_NE(check.Report().find("OVERLAP Canvas/Score and Canvas/Best"), std::string::npos) << check.Report();

    // Declared: the gauge's parts are layers of one widget; the best score may lie over the score.
    gauge->AddComponent<UiOverlapAllowed>()->Layered = true;
    auto* allowed = best->AddComponent<UiOverlapAllowed>();
    allowed->With = {"Button"};
    check = UiLayoutCheck::Run(*ui);
    EXPECT_EQ(pairs(), (std::vector<std::string>{"Canvas/Score + Canvas/Best"})) << "Best names only Button";
    allowed->With = {"Score"};
    check = UiLayoutCheck::Run(*ui);
    EXPECT_TRUE(check.Passed()) << check.Report();
    // A layered gauge declares nothing for its parts against the rest of the screen.
    label("Intruder", canvas, {800, 300}, {100, 100});
    check = UiLayoutCheck::Run(*ui);
    EXPECT_EQ(check.Overlaps().size(), 2u) << check.Report();
}

TEST_F(UiScene, CoinBurstArrivesOnItsTimings) {
    GameObject* counter = Element("Coins", canvas, {900, 1800}, {100, 100});
    GameObject* fx = Element("Burst", canvas, {540, 960}, {1080, 1920}, false);
    fx->GetComponent<RectTransform>()->Stretch();
    auto* burst = fx->AddComponent<CoinBurstEffect>();
    burst->Count = 5;
    burst->FlyDelay = 0.4f;
    burst->FlyDuration = 0.4f;
    burst->Target = Ref<RectTransform>(counter->GetComponent<RectTransform>());
    burst->WorldToScreen = [](const Vec3&) { return std::optional<Vec2>(Vec2(0.5f, 0.5f)); };
    std::vector<double> arrivals;
    bool done = false;
    burst->OnIconArrived.AddListener([&](int) { arrivals.push_back(e.Time().unscaledTime); });
    e.Frame(0.02f);
    double start = e.Time().unscaledTime;
    burst->Play({0, 0, 0}, [&] { done = true; });
    EXPECT_EQ(burst->FlyingIcons(), 5);
    EXPECT_FALSE(ui->LocateElement("Burst_Icon0") == std::nullopt);
    e.RunFrames(60, 0.02f);
    ASSERT_EQ(arrivals.size(), 5u);
    EXPECT_NEAR(arrivals.front() - start, burst->DelayBeforeIncrease(), 0.03);
    EXPECT_NEAR(arrivals.back() - arrivals.front(), burst->SummaryIncreaseDuration(), 0.03);
    EXPECT_TRUE(done);
    EXPECT_FALSE(burst->IsPlaying());
    EXPECT_EQ(fx->transform().ChildCount(), 0);  // icons are gone
}

}  // namespace

namespace {

TEST(UiDrawing, RendersActiveCanvasesThroughCanvas2DWithGroupAlpha) {
    Engine e;
    e.Input().SetScreenSize(540, 960);
    Canvas2D canvas2d;
    e.AddSystem(std::make_unique<UiSystem>(e, &canvas2d));
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    GameObject* img = GameObject::Create("Bar", &root->transform());
    auto* rt = img->AddComponent<RectTransform>();
    rt->SizeDelta = {200, 100};
    auto* image = img->AddComponent<UiImage>();
    image->Tint = {1, 0, 0, 1};
    e.Frame(0.02f);
    ASSERT_FALSE(canvas2d.Vertices().empty());
    // Reference 200x100 at half scale, centred on the 540x960 window.
    Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
    for (const CanvasVertex& v : canvas2d.Vertices()) {
        lo = glm::min(lo, v.Position);
        hi = glm::max(hi, v.Position);
    }
    EXPECT_NEAR(lo.x, 220, 1e-3f);
    EXPECT_NEAR(hi.y - lo.y, 50, 1e-3f);
    canvas2d.Clear();
    root->AddComponent<CanvasGroup>()->Alpha = 0;
    e.Frame(0.02f);
    EXPECT_TRUE(canvas2d.Vertices().empty());
}

// A held button shows its pressed sprite on its sprite images (untinted, since the sprite draws the
// press), keeps solid parts solid, and falls back to the tint without one. Dragging off, a release or
// a disabled button shows the released look again.
TEST(UiDrawing, HeldButtonSwapsToItsPressedSprite) {
    Engine e;
    e.Input().SetScreenSize(540, 960);
    Canvas2D canvas2d;
    auto& ui = e.AddSystem(std::make_unique<UiSystem>(e, &canvas2d));
    const std::vector<std::string> names{"up.png", "down.png"};
    ui.SetSpriteResolver([&](const std::string& n) {
        auto it = std::find(names.begin(), names.end(), n);
        return it == names.end() ? NO_TEXTURE : static_cast<TextureId>(10 + (it - names.begin()));
    });
    GameObject* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<RectTransform>();
    GameObject* obj = GameObject::Create("B", &root->transform());
    obj->AddComponent<RectTransform>()->SizeDelta = {400, 200};
    obj->AddComponent<UiImage>()->Sprite = "up.png";
    obj->AddComponent<UiImage>()->Tint = {0, 0, 1, 1};  // a solid badge on the same object
    auto* b = obj->AddComponent<Button>();
    b->PressedSprite = "down.png";
    // The texture and colour of each rectangle drawn this frame, in order.
    auto frame = [&](InputEventType type, Vec2 at) {
        canvas2d.Clear();
        e.Input().Queue({type, at, {}, 0});
        e.Frame(0.02f);
        std::vector<std::pair<TextureId, Color>> rects;
        for (const CanvasBatch& batch : canvas2d.Batches())
            for (size_t v = batch.First; v < batch.First + batch.Count; v += 6)
                rects.emplace_back(batch.Texture, canvas2d.Vertices()[v].VertexColor);
        return rects;
    };
    const Color white{1.0f}, blue{0, 0, 1, 1};
    using Rects = std::vector<std::pair<TextureId, Color>>;
    const Vec2 centre{0.5f, 0.5f}, away{0.05f, 0.05f};
    EXPECT_EQ(frame(InputEventType::PointerDown, centre), (Rects{{11, white}, {NO_TEXTURE, blue}}));
    EXPECT_EQ(frame(InputEventType::PointerMove, away), (Rects{{10, white}, {NO_TEXTURE, blue}})) << "dragged off";
    EXPECT_EQ(frame(InputEventType::PointerMove, centre), (Rects{{11, white}, {NO_TEXTURE, blue}})) << "back over it";
    EXPECT_EQ(frame(InputEventType::PointerUp, centre), (Rects{{10, white}, {NO_TEXTURE, blue}}));
    b->PressedSprite.clear();
    const Color dark = b->PressedTint;
    EXPECT_EQ(frame(InputEventType::PointerDown, centre), (Rects{{10, dark}, {NO_TEXTURE, blue * dark}}));
    frame(InputEventType::PointerUp, centre);
    b->PressedSprite = "down.png";
    b->SetInteractable(false);
    const Color off = b->DisabledTint;
    EXPECT_EQ(frame(InputEventType::PointerDown, centre), (Rects{{10, off}, {NO_TEXTURE, blue * off}}));
}

TEST(UiTypes, RegistersFieldsAndBoundMethods) {
    RegisterUiTypes();
    RegisterUiTypes();
    const TypeInfo* button = TypeRegistry::Instance().Find("Button");
    ASSERT_NE(button, nullptr);
    EXPECT_NE(button->FindField("PressedSprite"), nullptr);
    EXPECT_NE(button->FindField("OnClick"), nullptr);
    EXPECT_NE(button->FindMethod("SetInteractable"), nullptr);
    const TypeInfo* stick = TypeRegistry::Instance().Find("FloatingJoystick");
    ASSERT_NE(stick, nullptr);
    EXPECT_NE(stick->FindMethod("ResetStartGameFlag"), nullptr);
    EXPECT_NE(TypeRegistry::Instance().Find("Image")->FindField("FillAmount"), nullptr);
}

TEST_F(UiScene, ComponentsChangedAfterALayoutCountFromTheNextFrame) {
    // Layout remembers what each object carries: every change to its components must still show.
    int clicks = 0;
    GameObject* obj = Element("B", canvas, {500, 500}, {200, 100}, false);
    obj->AddComponent<Button>()->OnClick.AddListener([&] { ++clicks; });
    Tap({500, 500});
    EXPECT_EQ(clicks, 0);  // nothing to press without a graphic
    auto* image = obj->AddComponent<UiImage>();
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    auto* group = obj->AddComponent<CanvasGroup>();
    group->BlocksRaycasts = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, 1);
    GameObject::Destroy(group);
    Tap({500, 500});
    EXPECT_EQ(clicks, 2);
    GameObject::Destroy(image);
    Tap({500, 500});
    EXPECT_EQ(clicks, 2);
    // A nested canvas added later draws as its own layer: above the parent's whatever the order.
    GameObject* layer = Element("Layer", canvas, {540, 960}, {1080, 1920}, false);
    Element("Top", layer, {500, 500}, {200, 100});
    Element("Plain", canvas, {500, 500}, {200, 100});
    auto names = [&] { return LaidOutNames(); };
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "B", "Layer", "Top", "Plain"}));
    layer->AddComponent<Canvas>()->SortingOrder = 1;
    EXPECT_EQ(names(), (std::vector<std::string>{"Canvas", "B", "Plain", "Layer", "Top"}));
    EXPECT_EQ(ui->Elements().back().Root, layer->GetComponent<Canvas>());
}

// Adds a raycast image to an object from its layout hook, once: a part that appears during the walk.
struct AddsImageOnLayout : Component, UiBehaviour {
    GameObject* Target = nullptr;
    void OnUiLayout(RectTransform&) override {
        if (Target && !Target->GetComponent<UiImage>()) Target->AddComponent<UiImage>();
    }
};

// The layout keeps what it found on each object from frame to frame; parts added or removed, objects
// moved to another parent, and parts added by a layout hook in the middle of the walk all count at once.
TEST_F(UiScene, LayoutSeesPartsChangedBetweenAndDuringLayouts) {
    int clicks = 0;
    Button* button = MakeButton("A", canvas, {500, 500}, &clicks);
    Tap({500, 500});
    ASSERT_EQ(clicks, 1);
    GameObject& a = button->gameObject();
    auto* group = a.AddComponent<CanvasGroup>();
    group->Interactable = false;
    Tap({500, 500});
    EXPECT_EQ(clicks, 1) << "a group added after the first layouts";
    GameObject::Destroy(group);
    Tap({500, 500});
    EXPECT_EQ(clicks, 2) << "the group removed";

    GameObject* panel = Element("Panel", canvas, {540, 960}, {1080, 1920}, false);
    panel->AddComponent<CanvasGroup>()->Interactable = false;
    Tap({500, 500});
    a.transform().SetParent(&panel->transform(), false);
    Tap({500, 500});
    EXPECT_EQ(clicks, 3) << "moved under a non-interactable group";
    a.transform().SetParent(&canvas->transform(), false);
    Tap({500, 500});
    EXPECT_EQ(clicks, 4);

    GameObject* first = Element("First", canvas, {100, 100}, {50, 50}, false);
    GameObject* later = Element("Later", canvas, {200, 100}, {50, 50}, false);
    ui->Layout();
    auto raycasts = [&](const GameObject* o) {
        for (const auto& el : ui->Elements())
            if (&el.Rect->gameObject() == o) return el.Raycast;
        return false;
    };
    ASSERT_FALSE(raycasts(first));
    ASSERT_FALSE(raycasts(later));
    first->AddComponent<AddsImageOnLayout>()->Target = later;
    ui->Layout();
    EXPECT_TRUE(raycasts(later)) << "an image added by a hook earlier in the same walk";
    auto* own = first->AddComponent<AddsImageOnLayout>();
    ui->Layout();
    own->Target = first;
    ui->Layout();
    EXPECT_TRUE(raycasts(first)) << "an image its own hook added";
}

// Canvases are laid out in scene order (active scene, then the persistent one; equal sorting orders keep
// it) whatever order they were enabled in, and a canvas that is switched off, inactive or about to be
// destroyed draws nothing.
TEST_F(UiScene, CanvasesLaidOutInSceneOrderWhateverTheirEnableOrder) {
    GameObject* second = MakeCanvas("Second", 0);
    GameObject* third = MakeCanvas("Third", 0);
    GameObject* kept = MakeCanvas("Kept", 0);
    e.MarkPersistent(*kept);
    GameObject* fourth = MakeCanvas("Fourth", 0);
    // Enabled again in reverse order: the list they join is not the order they draw in.
    for (GameObject* c : {fourth, third, second, canvas}) {
        c->GetComponent<Canvas>()->SetEnabled(false);
        c->GetComponent<Canvas>()->SetEnabled(true);
    }
    auto order = [&] { return LaidOutNames(); };
    EXPECT_EQ(order(), (std::vector<std::string>{"Canvas", "Second", "Third", "Fourth", "Kept"}));
    third->GetComponent<Canvas>()->SetEnabled(false);
    second->SetActive(false);
    GameObject::Destroy(fourth);
    EXPECT_EQ(order(), (std::vector<std::string>{"Canvas", "Kept"}));
    // A system installed after its canvases still finds them.
    Engine other;
    GameObject* early = GameObject::Create("Early");
    early->AddComponent<Canvas>();
    early->AddComponent<RectTransform>();
    auto& late = other.AddSystem(std::make_unique<UiSystem>(other));
    late.Layout();
    ASSERT_EQ(late.Elements().size(), 1u);
    EXPECT_EQ(late.Elements()[0].Rect->gameObject().name(), "Early");
}

}  // namespace
