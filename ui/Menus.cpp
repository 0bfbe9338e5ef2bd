/*
 * Builds the frame's and the editor windows' menus once, all owned by one widget, and swaps which
 * set the menu bar holds. BuildMenus fills a FrameMenu and an EditorMenu with menus and actions
 * through three small helpers. ShowMenus later puts either the editor's menus or the frame's File
 * menu in the bar, followed by the frame's Help menu. BuildMenus must run before ShowMenus, which
 * reads the menu pointers it filled in.
 */
#include "ui/Menus.h"

#include <QActionGroup>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

namespace lintaro {
namespace {

// With the default empty key sequence the item has no shortcut; the returned action is kept by the
// caller so it can be connected later.
QAction* AddItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut = {}) {
    QAction* action = menu->addAction(caption);
    action->setShortcut(shortcut);
    return action;
}

// A checkable item flips its checked state at each trigger unless a group keeps it exclusive, as
// the alignment items below are.
QAction* AddCheckItem(QMenu* menu, const QString& caption, bool checked) {
    QAction* action = AddItem(menu, caption);
    action->setCheckable(true);
    action->setChecked(checked);
    return action;
}

// The menu takes owner as its parent, so it lives as long as owner; it is in no menu bar until
// ShowMenus puts it there.
QMenu* AddMenu(QWidget* owner, const QString& caption) {
    return new QMenu(caption, owner);
}

// Fills every field of m in menu order, and each separator is added where it appears, so moving a
// call moves the item in the menu.
void BuildEditorMenus(QWidget* owner, EditorMenu& m) {
    m.File1 = AddMenu(owner, QObject::tr("&File"));
    m.New1 = AddItem(m.File1, QObject::tr("&New"), QKeySequence(Qt::CTRL | Qt::Key_N));
    m.Open1 = AddItem(m.File1, QObject::tr("&Open"), QKeySequence(Qt::CTRL | Qt::Key_O));
    m.Close1 = AddItem(m.File1, QObject::tr("&Close"));
    m.File1->addSeparator();
    m.Save1 = AddItem(m.File1, QObject::tr("&Save"), QKeySequence(Qt::CTRL | Qt::Key_S));
    m.SaveAs1 = AddItem(m.File1, QObject::tr("Save &As..."));
    m.File1->addSeparator();
    m.Print1 = AddItem(m.File1, QObject::tr("&Print"), QKeySequence(Qt::CTRL | Qt::Key_P));
    m.PrintSetup1 = AddItem(m.File1, QObject::tr("Prin&t Setup..."));
    m.File1->addSeparator();
    m.Exit1 = AddItem(m.File1, QObject::tr("E&xit"));

    m.Edit1 = AddMenu(owner, QObject::tr("&Edit"));
    // The Edit menu's first items come from EditActions; its four actions are copied into m so
    // that EditItems() can hand them back as one set.
    const EditActions edit = EditActions::AddTo(m.Edit1, true);
    m.Cut1 = edit.Cut;
    m.Copy1 = edit.Copy;
    m.Paste1 = edit.Paste;
    m.Delete1 = edit.Delete;
    m.Edit1->addSeparator();
    m.SelectAll1 = AddItem(m.Edit1, QObject::tr("Select &All"));
    m.Edit1->addSeparator();
    m.Find1 = AddItem(m.Edit1, QObject::tr("&Find..."), QKeySequence(Qt::CTRL | Qt::Key_F));
    m.FindNext1 = AddItem(m.Edit1, QObject::tr("Find &Next"), QKeySequence(Qt::Key_F3));

    m.Character1 = AddMenu(owner, QObject::tr("&Character"));
    // Left starts checked so that the group below begins with one item checked.
    m.Left1 = AddCheckItem(m.Character1, QObject::tr("&Left"), true);
    m.Right1 = AddCheckItem(m.Character1, QObject::tr("&Right"), false);
    m.Center1 = AddCheckItem(m.Character1, QObject::tr("&Center"), false);
    // One choice of three: shown as radio items, and exactly one checked.
    auto* alignment = new QActionGroup(owner);
    for (QAction* item : {m.Left1, m.Right1, m.Center1})
        alignment->addAction(item);
    m.Character1->addSeparator();
    m.WordWrap1 = AddCheckItem(m.Character1, QObject::tr("&Word Wrap"), true);
    m.Character1->addSeparator();
    m.Font1 = AddItem(m.Character1, QObject::tr("&Font..."));

    m.Compare1 = AddMenu(owner, QObject::tr("C&ompare"));
    m.Compare2 = AddItem(m.Compare1, QObject::tr("C&ompare"), QKeySequence(Qt::Key_F9));
    m.SetOptions1 = AddItem(m.Compare1, QObject::tr("Set &Options"));
    m.Compare1->addSeparator();
    m.MarkDifferences1 = AddCheckItem(m.Compare1, QObject::tr("&Mark Differences"), true);
    m.NextMarked1 =
        AddItem(m.Compare1, QObject::tr("&Next Marked Difference"), QKeySequence(Qt::ALT | Qt::Key_Down));
    m.PreviousMarked1 =
        AddItem(m.Compare1, QObject::tr("&Previous Marked Difference"), QKeySequence(Qt::ALT | Qt::Key_Up));
    m.ScrollTogether1 = AddCheckItem(m.Compare1, QObject::tr("Scroll &Together"), true);

    m.Window1 = AddMenu(owner, QObject::tr("&Window"));
    m.Cascade1 = AddItem(m.Window1, QObject::tr("&Cascade"));
    m.Tile1 = AddItem(m.Window1, QObject::tr("&Tile"));
    m.TileSideBySide1 = AddItem(m.Window1, QObject::tr("Tile &Side by Side"));
}

} // namespace

// The frame's File menu has no shortcuts on New and Open, unlike the editor's, and only one of the
// two File menus is ever in the bar.
void BuildMenus(QWidget* owner, FrameMenu& frame, EditorMenu& editor) {
    frame.File1 = AddMenu(owner, QObject::tr("&File"));
    frame.New1 = AddItem(frame.File1, QObject::tr("&New"));
    frame.Open1 = AddItem(frame.File1, QObject::tr("&Open"));
    frame.File1->addSeparator();
    frame.Exit1 = AddItem(frame.File1, QObject::tr("E&xit"));

    BuildEditorMenus(owner, editor);

    frame.Help1 = AddMenu(owner, QObject::tr("&Help"));
    frame.Contents1 = AddItem(frame.Help1, QObject::tr("&Contents"), QKeySequence(Qt::Key_F1));
    frame.Help1->addSeparator();
    frame.About1 = AddItem(frame.Help1, QObject::tr("&About..."));
}

void ShowMenus(QMenuBar* bar, const FrameMenu& frame, const EditorMenu& editor, bool editorActive) {
    // Example: with editorActive the bar becomes File, Edit, Character, Compare, Window and Help,
    // six items; without it, File and Help.
    const QList<QMenu*> menus = editorActive ? editor.Menus() : QList<QMenu*>{frame.File1};
    // Comparing the first item is enough because the two File menus are different objects and Help
    // always comes last, so the first item tells which state the bar shows.
    if (!bar->actions().isEmpty() && bar->actions().first() == menus.first()->menuAction())
        return; // already shown: rebuilding would close an open menu
    // clear() empties the bar before the new state's menus go in; the menus themselves stay with
    // owner and are reused at the next switch.
    bar->clear();
    for (QMenu* menu : menus)
        bar->addMenu(menu);
    bar->addMenu(frame.Help1);
}

} // namespace lintaro
