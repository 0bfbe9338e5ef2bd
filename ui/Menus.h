#pragma once

#include "ui/EditActions.h"

#include <QList>

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace lintaro {

// The frame's own menus, shown while no editor window is active (Help stays in every state).
struct FrameMenu {
    QMenu* File1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Exit1 = nullptr;
    QMenu* Help1 = nullptr;
    QAction* Contents1 = nullptr;
    QAction* About1 = nullptr;
};

// The editor window's menus, shown in the frame's menu bar while an editor window is active. Their
// actions act on the active editor window.
struct EditorMenu {
    QMenu* File1 = nullptr;
    QAction* New1 = nullptr;
    QAction* Open1 = nullptr;
    QAction* Close1 = nullptr;
    QAction* Save1 = nullptr;
    QAction* SaveAs1 = nullptr;
    QAction* Print1 = nullptr;
    QAction* PrintSetup1 = nullptr;
    QAction* Exit1 = nullptr;

    QMenu* Edit1 = nullptr;
    QAction* Cut1 = nullptr;
    QAction* Copy1 = nullptr;
    QAction* Paste1 = nullptr;
    QAction* Delete1 = nullptr;
    QAction* SelectAll1 = nullptr;
    // Cut1, Copy1, Paste1 and Delete1 with their rules.
    EditActions EditItems() const { return {Cut1, Copy1, Paste1, Delete1}; }
    QAction* Find1 = nullptr;
    QAction* FindNext1 = nullptr;

    QMenu* Character1 = nullptr;
    QAction* Left1 = nullptr;
    QAction* Right1 = nullptr;
    QAction* Center1 = nullptr;
    QAction* WordWrap1 = nullptr;
    QAction* Font1 = nullptr;

    QMenu* Compare1 = nullptr;
    QAction* Compare2 = nullptr;
    QAction* SetOptions1 = nullptr;
    QAction* MarkDifferences1 = nullptr;
    QAction* NextMarked1 = nullptr;
    QAction* PreviousMarked1 = nullptr;
    QAction* ScrollTogether1 = nullptr;

    QMenu* Window1 = nullptr;
    QAction* Cascade1 = nullptr;
    QAction* Tile1 = nullptr;
    QAction* TileSideBySide1 = nullptr;

    QList<QMenu*> Menus() const { return {File1, Edit1, Character1, Compare1, Window1}; }
};

// Makes the frame's and the editor's menus, owned by `owner`. Every action starts enabled and
// unconnected; no menu is in a menu bar yet.
void BuildMenus(QWidget* owner, FrameMenu& frame, EditorMenu& editor);

// Puts in `bar` the menus of one state and nothing else: the frame's File menu, or the editor's File,
// Edit, Character, Compare and Window menus; Help last. A menu that is not shown must not be in the bar
// at all: the bar takes the Alt shortcut of every menu it holds, hidden ones included, and two menus on
// one letter would each get every second press.
void ShowMenus(QMenuBar* bar, const FrameMenu& frame, const EditorMenu& editor, bool editorActive);

} // namespace lintaro
