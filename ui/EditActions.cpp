/*
 * Builds the four shared edit actions from one table, so menu order, captions, shortcuts and TMemo
 * commands stay tied by position. AddTo creates the actions in table order, and Run and RouteOf
 * find an action's table entry by its place in Items(). Update sets which actions are enabled from
 * the memo's selection and the clipboard. Run and RouteOf both read that enabled state, so their
 * answers follow the last Update.
 */
#include "ui/EditActions.h"

#include "ui/Memo.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>

#include <array>

namespace lintaro {
namespace {

// Run calls command on the memo it is given, through a pointer to member.
struct EditItem {
    const char* caption;
    QKeyCombination shortcut;
    void (TMemo::*command)();
};

// In menu order.
const std::array<EditItem, 4> ItemRules{{
    {QT_TRANSLATE_NOOP("Lintaro", "Cu&t"), Qt::CTRL | Qt::Key_X, &TMemo::CutToClipboard},
    {QT_TRANSLATE_NOOP("Lintaro", "&Copy"), Qt::CTRL | Qt::Key_C, &TMemo::CopyToClipboard},
    {QT_TRANSLATE_NOOP("Lintaro", "&Paste"), Qt::CTRL | Qt::Key_V, &TMemo::PasteFromClipboard},
    {QT_TRANSLATE_NOOP("Lintaro", "De&lete"), Qt::CTRL | Qt::Key_D, &TMemo::Delete},
}};

} // namespace

EditActions EditActions::AddTo(QMenu* menu, bool withShortcuts) {
    std::array<QAction*, 4> added{};
    for (std::size_t i = 0; i < ItemRules.size(); ++i) {
        added[i] = menu->addAction(QCoreApplication::translate("Lintaro", ItemRules[i].caption));
        if (withShortcuts)
            added[i]->setShortcut(QKeySequence(ItemRules[i].shortcut));
    }
    // Table positions 0 to 3 become Cut, Copy, Paste and Delete, the same order Items() returns.
    return {added[0], added[1], added[2], added[3]};
}

void EditActions::Update(const TMemo& memo) const {
    // Any non-zero selection length counts as something selected.
    const bool selected = memo.SelLength() != 0;
    const QMimeData* clipboard = QGuiApplication::clipboard()->mimeData();
    Cut->setEnabled(selected);
    Copy->setEnabled(selected);
    // A null mimeData, with no clipboard data, disables Paste.
    Paste->setEnabled(clipboard != nullptr && clipboard->hasText());
    Delete->setEnabled(selected);
}

bool EditActions::Run(const QAction* item, TMemo& memo) const {
    const QList<QAction*> items = Items();
    // An action outside these four gives -1, and false lets the caller handle it elsewhere.
    const qsizetype index = items.indexOf(item);
    if (index < 0)
        return false;
    // A disabled item still counts as one of these; only its command is skipped.
    if (item->isEnabled())
        (memo.*ItemRules[static_cast<std::size_t>(index)].command)();
    return true;
}

EditActions::KeyRoute EditActions::RouteOf(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    for (const QAction* item : Items()) {
        // The first action whose shortcut equals the pressed combination decides. Actions added
        // without shortcuts never match, so with them every key stays with the control.
        if (item->shortcut() != pressed)
            continue;
        if (item->isEnabled())
            return KeyRoute::Menu;
        return item == Delete ? KeyRoute::Nowhere : KeyRoute::Control;
    }
    return KeyRoute::Control;
}

} // namespace lintaro
