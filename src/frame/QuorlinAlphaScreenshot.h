#pragma once
// Store artwork: renders its object's camera off screen at (Width x UpScale) by (Height x UpScale)
// pixels, with a fully transparent background when AlphaBackground (alpha 0 wherever nothing is drawn),
// without the interface. SaveScreenshot writes it as PNG to
//   <output folder>/Screenshots/<product>_<YYYY-MM-DD>T<HH_MM_SS>.png
// The output folder is set by the application (the player's data folder, beside the preferences) so a
// screenshot never lands in whatever directory the game happened to be started from; unset, it is the
// working directory. The camera's background colour and target are as before once the shot is taken.
#include <string>

#include "engine/core/Component.h"
#include "engine/render/Image.h"

namespace Quorlin::AppSDK::Dev {

class QuorlinAlphaScreenshot : public engine::Component {
public:
    // Registers the type with the type registry: its fields and the methods scene events may call.
    static void RegisterType();
    static inline const std::string FOLDER = "Screenshots";
    static inline const std::string PRODUCT_NAME = "Dunmarrow";

    int Width = 1000;
    int Height = 1000;
    int UpScale = 4;
    bool AlphaBackground = true;

    static void SetOutputFolder(const std::string& folder) { _outputFolder = folder; }
    static const std::string& OutputFolder() { return _outputFolder; }

    // The rendered image; empty (with the reason logged) without a camera on this object, without a
    // renderer (headless runs) or for a size the renderer cannot make.
    engine::Image Screenshot();
    // Returns the file written, or "" (logged) when nothing could be written.
    std::string SaveScreenshot();
    // SaveScreenshot for bound calls (buttons), which take no result.
    void SaveScreenshotAction() { SaveScreenshot(); }
    // "<product>_<date>T<time>.png" for the given local date-time text "YYYY-MM-DD HH:MM:SS".
    static std::string FileNameFor(const std::string& localDateTime);

private:
    static inline std::string _outputFolder;
};

}  // namespace Quorlin::AppSDK::Dev
