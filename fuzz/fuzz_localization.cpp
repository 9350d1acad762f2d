// Localization tables: parsed into the running table and every key looked up, as the interface does.
#include "FuzzSupport.h"
#include "frame/LocalizationKeys.h"
#include "frame/QuorlinLocalization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using Quorlin::Casual::SDK::QuorlinLocalization;
    fuzz::Root();
    QuorlinLocalization::Reset();
    QuorlinLocalization::ParseContent({}, fuzz::AsText(data, size));
    if (QuorlinLocalization::Initialized)
        for (const auto& key : Quorlin::Casual::SDK::LocalizationKeys::All())
            QuorlinLocalization::GetLocalizationText(key);
    QuorlinLocalization::Reset();
    return 0;
}
