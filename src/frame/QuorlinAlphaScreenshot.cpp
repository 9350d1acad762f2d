/*
 * Renders the camera on the component's own object into an off-screen image and stores it as a PNG
 * under a time-stamped name. SaveScreenshot drives the path: Screenshot checks camera, size and
 * renderer in that order and returns an empty image when one of them fails, and only a filled
 * image reaches folder creation, FileNameFor and the write. Each of these failures is logged and
 * handed back as an empty image or path.
 */
#include "frame/QuorlinAlphaScreenshot.h"

#include <algorithm>
#include <filesystem>

#include "engine/assets/Fields.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/scene/Camera.h"
#include "engine/render/scene/RenderSystem.h"
#include "frame/LocalDateTime.h"

namespace Quorlin::AppSDK::Dev {

namespace fs = std::filesystem;

namespace {
// Larger targets than this are refused rather than left to fail inside the driver.
constexpr int MAX_SIDE_PX = 16384;
}  // namespace

engine::Image QuorlinAlphaScreenshot::Screenshot() {
    engine::Camera* camera = gameObject().GetComponent<engine::Camera>();
    if (!camera) {
        engine::Log::Error("QuorlinAlphaScreenshot on '" + gameObject().name() + "': no camera on this object");
        return {};
    }
    // Both factors are widened before multiplying because the product of two ints can overflow:
    // 65536 x 65536 gives 4294967296 here and is refused by the limit below. The defaults give
    // 1000 x 4 = 4000 pixels a side.
    const long long w = static_cast<long long>(Width) * UpScale, h = static_cast<long long>(Height) * UpScale;
    if (w <= 0 || h <= 0 || w > MAX_SIDE_PX || h > MAX_SIDE_PX) {
        engine::Log::Error("QuorlinAlphaScreenshot: " + std::to_string(w) + " x " + std::to_string(h) +
                           " pixels is not a size that can be rendered (1 to " + std::to_string(MAX_SIDE_PX) + ")");
        return {};
    }
    auto* render = engine::Engine::Current().GetSystem<engine::RenderSystem>();
    if (!render || !render->GetRenderer()) {
        engine::Log::Error("QuorlinAlphaScreenshot: no renderer in this run (headless)");
        return {};
    }
    // This is a copy of the camera's parameters, so the transparent background applies to this
    // shot alone and nothing has to be restored on the camera.
    engine::CameraParams params = camera->Params();
    if (AlphaBackground) params.Background = engine::Color(0.0f, 0.0f, 0.0f, 0.0f);
    return render->RenderCameraImage(params, static_cast<int>(w), static_cast<int>(h), AlphaBackground);
}

std::string QuorlinAlphaScreenshot::FileNameFor(const std::string& localDateTime) {
    std::string stamp = localDateTime;
    // Index 10 is the space after the ten characters of the date; the length test keeps shorter
    // texts from being indexed there. Colons become underscores because Windows does not accept
    // them in file names, so 13:07:09 ends as 13_07_09.
    if (stamp.size() > 10 && stamp[10] == ' ') stamp[10] = 'T';
    std::replace(stamp.begin(), stamp.end(), ':', '_');
    return PRODUCT_NAME + "_" + stamp + ".png";
}

std::string QuorlinAlphaScreenshot::SaveScreenshot() {
    engine::Image image = Screenshot();
    if (image.Empty()) return {};
    fs::path folder = (_outputFolder.empty() ? fs::path() : fs::path(_outputFolder)) / FOLDER;
    std::error_code ec;
    // The call returns false for a folder that already exists, so success is judged by the error
    // code instead.
    fs::create_directories(folder, ec);
    if (ec) {
        engine::Log::Error("QuorlinAlphaScreenshot: cannot create " + folder.string() + ": " + ec.message());
        return {};
    }
    std::string path = (folder / FileNameFor(Casual::SDK::LocalDateTime::Now().ToText())).string();
    std::string error;
    if (!image.SavePng(path, &error)) {
        engine::Log::Error("QuorlinAlphaScreenshot: " + error);
        return {};
    }
    engine::Log::Info("Screenshot saved: " + path);
    return path;
}

// Scene events use the name SaveScreenshot but reach SaveScreenshotAction, which drops the
// returned path.
void QuorlinAlphaScreenshot::RegisterType() {
    engine::Register<QuorlinAlphaScreenshot>("QuorlinAlphaScreenshot")
        .Base<engine::Component>()
        .Field("Width", &QuorlinAlphaScreenshot::Width)
        .Field("Height", &QuorlinAlphaScreenshot::Height)
        .Field("UpScale", &QuorlinAlphaScreenshot::UpScale)
        .Field("AlphaBackground", &QuorlinAlphaScreenshot::AlphaBackground)
        .Method("SaveScreenshot", &QuorlinAlphaScreenshot::SaveScreenshotAction);
}

}  // namespace Quorlin::AppSDK::Dev
