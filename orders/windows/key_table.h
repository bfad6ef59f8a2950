#pragma once
// The keys a window or page handles itself, as a table: (control, key) -> action. An action
// that returns false lets the key go on to the control.
#include <QHash>
#include <QObject>
#include <QPair>
#include <functional>
#include <initializer_list>

class KeyTable {
public:
    using Action = std::function<bool()>;

    void on(const QObject* control, std::initializer_list<int> keys, const Action& action)
    {
        for (int k : keys)
            actions_.insert({control, k}, action);
    }
    // An action that always takes the key.
    void take(const QObject* control, std::initializer_list<int> keys, const std::function<void()>& action)
    {
        on(control, keys, [action] {
            action();
            return true;
        });
    }
    // True when the key was taken.
    bool run(const QObject* control, int key) const
    {
        const auto it = actions_.constFind({control, key});
        return it != actions_.cend() && (*it)();
    }

private:
    QHash<QPair<const QObject*, int>, Action> actions_;
};
