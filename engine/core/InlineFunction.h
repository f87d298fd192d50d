/*
 * Type-erases a callable behind a static table of four functions, one table per stored type, so
 * that calling, copying, moving and destroying need no virtual base. Emplace picks the storage and
 * sets _ops last; from then on the other operations go through _ops, and a null _ops means empty.
 * A null _heap tells Target that the callable sits in _storage. Blocks for larger callables come
 * from Detail::FramePool and go back there on destruction.
 */
#pragma once
#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

#include "engine/core/FramePool.h"

namespace Engine {

template <class Signature, std::size_t Capacity = 48>
class InlineFunction;

// A callable kept inside the object when it fits in `Capacity` bytes (a Ref and a few values do),
// in a recycled block otherwise: std::function's shape without its allocations for the callbacks
// that tweens and panels are handed during a run, nested ones included. Main thread only, as the
// recycled blocks are.
template <class R, class... Args, std::size_t Capacity>
class InlineFunction<R(Args...), Capacity> {
public:
    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {}
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InlineFunction(F&& f) {
        Emplace(std::forward<F>(f));
    }
    InlineFunction(const InlineFunction& other) {
        if (other._ops) other._ops->copy(other.Target(), *this);
    }
    InlineFunction(InlineFunction&& other) noexcept {
        if (other._ops) other._ops->move(other, *this);
    }
    InlineFunction& operator=(const InlineFunction& other) {
        if (this != &other) {
            // Resetting first means that a copy which throws leaves this object empty, not with
            // its old callable.
            Reset();
            if (other._ops) other._ops->copy(other.Target(), *this);
        }
        return *this;
    }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            Reset();
            // The move also empties `other`; a callable in a block changes hands by pointer, with
            // no allocation.
            if (other._ops) other._ops->move(other, *this);
        }
        return *this;
    }
    InlineFunction& operator=(std::nullptr_t) {
        Reset();
        return *this;
    }
    template <class F>
        requires(!std::is_same_v<std::decay_t<F>, InlineFunction> && std::is_invocable_r_v<R, std::decay_t<F>&, Args...>)
    InlineFunction& operator=(F&& f) {
        Reset();
        Emplace(std::forward<F>(f));
        return *this;
    }
    ~InlineFunction() { Reset(); }

    explicit operator bool() const { return _ops != nullptr; }
    bool operator==(std::nullptr_t) const { return _ops == nullptr; }

    R operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        // Const is dropped so that a callable with mutable state can change it, though this
        // operator is const.
        return _ops->invoke(const_cast<void*>(Target()), std::forward<Args>(args)...);
    }

private:
    struct Ops {
        R (*invoke)(void*, Args&&...);
        void (*copy)(const void*, InlineFunction&);
        void (*move)(InlineFunction&, InlineFunction&);
        void (*destroy)(InlineFunction&);
    };

    // The nothrow move is required because the move constructor and move assignment are noexcept.
    // With the default capacity a 48-byte closure stays inline, while a 56-byte one takes a pool
    // block, rounded up to 64 bytes.
    template <class F>
    static constexpr bool kInline = sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
                                    std::is_nothrow_move_constructible_v<F>;
    static_assert(alignof(std::max_align_t) <= __STDCPP_DEFAULT_NEW_ALIGNMENT__);

    template <class F>
    static F* As(void* p) {
        return static_cast<F*>(p);
    }

    template <class F>
    static const Ops* OpsFor() {
        static const Ops ops = {
            [](void* p, Args&&... args) -> R { return std::invoke(*As<F>(p), std::forward<Args>(args)...); },
            [](const void* p, InlineFunction& to) { to.Emplace(*static_cast<const F*>(p)); },
            [](InlineFunction& from, InlineFunction& to) {
                if constexpr (kInline<F>) {
                    ::new (static_cast<void*>(to._storage)) F(std::move(*As<F>(from._storage)));
                    // The moved-from callable is destroyed here because from._ops is cleared
                    // below, after which Reset on `from` no longer would.
                    As<F>(from._storage)->~F();
                } else {
                    to._heap = from._heap;
                    from._heap = nullptr;
                }
                to._ops = from._ops;
                from._ops = nullptr;
            },
            [](InlineFunction& self) {
                if constexpr (kInline<F>)
                    As<F>(self._storage)->~F();
                else {
                    As<F>(self._heap)->~F();
                    // The size must match the one given to Allocate, as it selects the free list
                    // the block returns to.
                    Detail::FramePool::Free(self._heap, sizeof(F));
                }
            },
        };
        return &ops;
    }

    template <class F>
    void Emplace(F&& f) {
        using D = std::decay_t<F>;
        // A null pointer, like an empty std::function below, leaves this object empty, so the bool
        // test reports it before anyone tries the call.
        if constexpr (std::is_pointer_v<D> || std::is_member_pointer_v<D>)
            if (!f) return;
        if constexpr (std::is_same_v<D, std::function<R(Args...)>>)
            if (!f) return;
        if constexpr (kInline<D>)
            ::new (static_cast<void*>(_storage)) D(std::forward<F>(f));
        else {
            void* block = Detail::FramePool::Allocate(sizeof(D));
            try {
                _heap = ::new (block) D(std::forward<F>(f));
            } catch (...) {
                // _heap and _ops are still null at this point, so returning the block is all the
                // clean-up needed.
                Detail::FramePool::Free(block, sizeof(D));
                throw;
            }
        }
        _ops = OpsFor<D>();
    }

    const void* Target() const {
        return _heap ? _heap : static_cast<const void*>(_storage);
    }

    void Reset() {
        if (_ops) {
            _ops->destroy(*this);
            _ops = nullptr;
        }
        _heap = nullptr;
    }

    alignas(std::max_align_t) unsigned char _storage[Capacity];
    void* _heap = nullptr;
    const Ops* _ops = nullptr;
};

}  // namespace Engine
