#pragma once
#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/task/Semaphore.h"
#include "engine/task/SettleAwaiter.h"
#include "engine/task/Task.h"

namespace TulverminkRemaster::General {

// Runs asynchronous steps one at a time, in the order they were handed in. A step is given as
// a generator that starts it when its turn comes, so what it reads is read then. A failing
// generator or step releases the slot, and the next step runs as usual. The slot lives as long
// as any step of this queue still runs, also when the queue itself is gone.
class TaskQueue {
public:
    TaskQueue() : _semaphore(std::make_shared<Engine::Semaphore>()) {}

    // Completes when this step has finished; fails with the generator's or the step's failure.
    template <class Generator>
        requires std::is_same_v<std::invoke_result_t<Generator&>, Engine::Task<void>>
    Engine::Task<void> Enqueue(Generator generator) {
        return Run(_semaphore, std::move(generator));
    }

    // The same with a value.
    template <class T, class Generator>
    Engine::Task<T> Enqueue(Generator generator) {
        return RunValue<T>(_semaphore, std::move(generator));
    }

private:
    template <class Generator>
    static Engine::Task<void> Run(std::shared_ptr<Engine::Semaphore> semaphore, Generator generator) {
        co_await semaphore->WaitAsync();
        std::exception_ptr failure;
        try {
            Engine::Task<void> step = generator();
            failure = co_await Engine::Detail::SettleAwaiter(step);
        } catch (...) {
            failure = std::current_exception();
        }
        semaphore->Release();
        if (failure) std::rethrow_exception(failure);
    }

    template <class T, class Generator>
    static Engine::Task<T> RunValue(std::shared_ptr<Engine::Semaphore> semaphore, Generator generator) {
        co_await semaphore->WaitAsync();
        std::optional<T> value;
        std::exception_ptr failure;
        try {
            Engine::Task<T> step = generator();
            value.emplace(co_await std::move(step));
        } catch (...) {
            failure = std::current_exception();
        }
        semaphore->Release();
        if (failure) std::rethrow_exception(failure);
        co_return std::move(*value);
    }

    std::shared_ptr<Engine::Semaphore> _semaphore;
};

}  // namespace TulverminkRemaster::General
