#pragma once

#include <QList>

class QAction;
class QKeyEvent;
class QMenu;

namespace lintaro {

class TMemo;

// The four editing items that the Edit menu and the text's context menu share, and every rule about
// them: their captions and shortcuts, when each is enabled, what each does, and which of their keys the
// text control leaves to the menu.
struct EditActions {
    QAction* Cut = nullptr;
    QAction* Copy = nullptr;
    QAction* Paste = nullptr;
    QAction* Delete = nullptr;

    // Adds "Cu&t", "&Copy", "&Paste" and "De&lete" to `menu`, with their shortcuts (Ctrl+X, Ctrl+C,
    // Ctrl+V, Ctrl+D) only for the Edit menu.
    static EditActions AddTo(QMenu* menu, bool withShortcuts);

    // Brings the items up to date for `memo`: Paste enabled exactly when the clipboard holds text; Cut,
    // Copy and Delete exactly when something is selected.
    void Update(const TMemo& memo) const;

    // Runs the command of `item` (one of these four) on `memo` if it is enabled, and tells whether the
    // item is one of these.
    bool Run(const QAction* item, TMemo& memo) const;

    // What becomes of a key the text control is about to handle. The control claims Ctrl+X, Ctrl+C and
    // Ctrl+V for itself: while the item of the key is enabled the menu takes it; while it is disabled
    // the key stays with the control. Delete's key is the exception: on X11 the control binds Ctrl+D
    // to deleting the next character, and Delete only ever deletes the selection, so a disabled
    // Delete's key goes nowhere.
    enum class KeyRoute { Control, Menu, Nowhere };
    KeyRoute RouteOf(const QKeyEvent& key) const;

    QList<QAction*> Items() const { return {Cut, Copy, Paste, Delete}; }
};

} // namespace lintaro
