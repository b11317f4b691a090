#pragma once

#include "DbError.h"

#include <QObject>
#include <exception>
#include <functional>
#include <tuple>
#include <type_traits>
#include <utility>

// Every event handler of the module runs through Guard, so no exception crosses the Qt event loop:
// EAbort (the silent refusal after a message box) is swallowed; any other error goes to the error
// handler: a message box until the host hands over the database, then the error screen.

using ErrorHandler = std::function<void(QObject *sender, const std::exception &error)>;

// Installs the handler of unhandled errors; an empty one restores the default (an error box).
void SetErrorHandler(ErrorHandler handler);
// The handler installed now (empty: the default).
ErrorHandler CurrentErrorHandler();
// Reports an error through the installed handler; never throws.
void HandleException(QObject *sender, const std::exception &error) noexcept;
// The message of an error: Exception::message() or what() as UTF-8.
QString ErrorMessage(const std::exception &error);

namespace guard_detail {
void handleCurrent(QObject *sender) noexcept;

// Calls fn with as many leading arguments as it takes.
template<class Fn, class... Args>
void invokePrefix(Fn &fn, Args &&...args);

template<class Fn, class Tuple, std::size_t... I>
void invokeDropLast(Fn &fn, Tuple &&t, std::index_sequence<I...>)
{
    invokePrefix(fn, std::get<I>(std::forward<Tuple>(t))...);
}

template<class Fn, class... Args>
void invokePrefix(Fn &fn, Args &&...args)
{
    if constexpr (std::is_invocable_v<Fn &, Args...>) {
        fn(std::forward<Args>(args)...);
    } else {
        static_assert(sizeof...(Args) > 0, "handler does not take the signal's arguments");
        invokeDropLast(
            fn, std::forward_as_tuple(std::forward<Args>(args)...), std::make_index_sequence<sizeof...(Args) - 1>());
    }
}
} // namespace guard_detail

// Runs fn; true when it finished without an exception (an Abort counts as not finished).
template<class Fn>
bool Guard(Fn &&fn, QObject *sender = nullptr) noexcept
{
    try {
        std::forward<Fn>(fn)();
        return true;
    } catch (...) {
        guard_detail::handleCurrent(sender);
        return false;
    }
}

// A handler wrapped in Guard, for connections: connectGuarded(button, &QAbstractButton::clicked, this, [this] {...});
template<class Sender, class Signal, class Fn>
QMetaObject::Connection connectGuarded(Sender *sender, Signal signal, QObject *context, Fn fn)
{
    return QObject::connect(sender, signal, context, [fn = std::move(fn), sender](auto &&...args) mutable {
        Guard([&] { guard_detail::invokePrefix(fn, std::forward<decltype(args)>(args)...); }, sender);
    });
}
