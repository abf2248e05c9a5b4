// How a session publishes a field: it stores the value, emits the field's own change signal, then the
// session's changed() for views that only redraw. Every set emits, also when the value is unchanged.
// A field that a helper of the session keeps is announced the same way, through announcer().
#pragma once

#include <QObject>

#include <functional>
#include <utility>

template <typename Session> void announce(Session& session, void (Session::*signal)())
{
    Q_EMIT(session.*signal)();
    Q_EMIT session.changed();
}

template <typename Session, typename T, typename U>
void publish(Session& session, T& field, U&& value, void (Session::*signal)())
{
    field = std::forward<U>(value);
    announce(session, signal);
}

template <typename Session> std::function<void()> announcer(Session& session, void (Session::*signal)())
{
    return [&session, signal] { announce(session, signal); };
}
