#pragma once
// Base of plain, lazily created singletons. Creation is tested twice, the second time under the lock,
// so two threads never build two instances; the instance is never released.
#include <atomic>
#include <memory>
#include <mutex>

#include "frame/SdkLogger.h"
#include "frame/SimpleTypeName.h"

namespace Quorlin::AppSDK::Core {

template <class T>
class SimpleSingleton {
public:
    static T& Instance() {
        if (T* ready = _published.load(std::memory_order_acquire)) return *ready;
        std::lock_guard<std::mutex> lock(_syncobj);
        if (!_instance) {
            SdkLogger::Info("SimpleSingleton: new instance created. type=" + SimpleTypeName<T>());
            // A throwing constructor leaves the slot empty; the lock guard releases the lock.
            _instance = std::make_unique<T>();
            _published.store(_instance.get(), std::memory_order_release);
        }
        return *_instance;
    }
    static bool InstanceExist() { return _published.load(std::memory_order_acquire) != nullptr; }

protected:
    SimpleSingleton() = default;

private:
    static inline std::mutex _syncobj;
    static inline std::unique_ptr<T> _instance;
    static inline std::atomic<T*> _published{nullptr};  // lock-free fast path once created
};

}  // namespace Quorlin::AppSDK::Core
