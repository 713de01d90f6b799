#pragma once
// TSeldomHandler: an event handler that is seldom set. It takes the room of one pointer until a
// handler is given, where a std::function takes four: the configuration objects are made by the
// thousand and most of their events are never set.
//
// Set, test and call it as the std::function it holds: `h = f`, `if (h) h(args...)`,
// `h = nullptr`, `f = h.Take()`.

#include <functional>
#include <memory>
#include <utility>

namespace zel {

template <class Function> class TSeldomHandler {
public:
    TSeldomHandler() = default;
    TSeldomHandler(const TSeldomHandler&) = delete;
    TSeldomHandler& operator=(const TSeldomHandler&) = delete;
    // Moves hand the handler over without copying it; the one moved from is left empty.
    TSeldomHandler(TSeldomHandler&&) noexcept = default;
    TSeldomHandler& operator=(TSeldomHandler&&) noexcept = default;

    TSeldomHandler& operator=(Function handler)
    {
        if (handler)
            fHandler = std::make_unique<Function>(std::move(handler));
        else
            fHandler.reset();
        return *this;
    }
    TSeldomHandler& operator=(std::nullptr_t)
    {
        fHandler.reset();
        return *this;
    }

    explicit operator bool() const { return fHandler != nullptr; }
    // The handler given, taken out of this one; an empty one when none is.
    Function Take()
    {
        Function taken = fHandler ? std::move(*fHandler) : Function();
        fHandler.reset();
        return taken;
    }

    // As an empty std::function, an empty one throws std::bad_function_call when called.
    template <class... Args> decltype(auto) operator()(Args&&... args) const
    {
        if (!fHandler)
            throw std::bad_function_call();
        return (*fHandler)(std::forward<Args>(args)...);
    }

private:
    std::unique_ptr<Function> fHandler;
};

} // namespace zel
