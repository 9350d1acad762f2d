#pragma once
// The attribution SDK's wrapper. The SDK is not part of this build: InitializeService only logs and
// marks the service initialised; the other operations do nothing.
#include <string>

namespace Quorlin::AppSDK::Services {

class TenjinService {
public:
    TenjinService() = delete;

    static void InitializeService(const std::string& apiKey);
    static void Connect();
    static void SetConsent(bool consent);
    static void OnApplicationResume();

    static bool IsInitialized() { return _isInitialized; }
    // The desktop build never runs inside an editor; tools that host the game in one say so here.
    static void SetRunningInEditor(bool inEditor) { _runningInEditor = inEditor; }
    // Back to a fresh run (tests).
    static void Reset() { _isInitialized = false; }

private:
    static inline bool _isInitialized = false;
    static inline bool _runningInEditor = false;
};

}  // namespace Quorlin::AppSDK::Services
