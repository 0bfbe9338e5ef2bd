/*
 * Searches a memo's text and provides the non-modal Find dialog around that search. On Find Next
 * the dialog turns its controls into a FindRequest, keeps it as lastRequest, and passes it to
 * FindNext for whatever memo the activeMemo callback gives at that moment. FindAgain repeats that
 * request, or opens the dialog when there is none yet. FindNext searches forward from the
 * selection end, retries from the start of the document, and selects the match through
 * SelectShown.
 */
#include "ui/Find.h"

#include "ui/Dialogs.h"
#include "ui/Guarded.h"
#include "ui/Memo.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextDocument>
#include <QVBoxLayout>

#include <utility>

namespace lintaro {

namespace {

// Sets the object name and returns the widget, so widgets can be created and named inside the
// constructor's initialiser list.
template <typename Widget>
Widget* Named(Widget* widget, const QString& name) {
    widget->setObjectName(name);
    return widget;
}

} // namespace

FindOutcome FindNext(TMemo& memo, const FindRequest& request) {
    if (request.text.isEmpty())
        return FindOutcome::NotFound;
    // Empty flags make QTextDocument's search ignore case.
    const QTextDocument::FindFlags flags =
        request.matchCase ? QTextDocument::FindCaseSensitively : QTextDocument::FindFlags();
    const QTextDocument* document = memo.document();
    FindOutcome outcome = FindOutcome::Found;
    // Starting at the selection end keeps a repeated search from finding the current match again:
    // with "ab" selected at 10 to 12, the next search starts at 12.
    QTextCursor match = document->find(request.text, memo.textCursor().selectionEnd(), flags);
    if (match.isNull()) {
        // The retry from position 0 may find the match that is already selected when it is the
        // only one, which still counts as Wrapped.
        match = document->find(request.text, 0, flags);
        outcome = FindOutcome::Wrapped;
    }
    if (match.isNull()) {
        CurrentDialogs().Information(QObject::tr("Cannot find \"%1\".").arg(request.text));
        return FindOutcome::NotFound;
    }
    if (outcome == FindOutcome::Wrapped)
        QApplication::beep();
    // Zero context lines, where the difference walk keeps three below its stretch.
    memo.SelectShown(match.selectionStart(), match.selectionEnd(), 0);
    return outcome;
}

TFindDlg::TFindDlg(std::function<TMemo*()> activeMemo, QWidget* parent)
    : QDialog(parent), Label1(Named(new QLabel(tr("Fi&nd what:")), QStringLiteral("Label1"))),
      FindText(Named(new QLineEdit, QStringLiteral("FindText"))),
      MatchCase(Named(new QCheckBox(tr("Match &case")), QStringLiteral("MatchCase"))),
      FindNextBtn(Named(new QPushButton(tr("&Find Next")), QStringLiteral("FindNextBtn"))),
      CloseBtn(Named(new QPushButton(tr("Close")), QStringLiteral("CloseBtn"))),
      activeMemo(std::move(activeMemo)) {
    setWindowTitle(tr("Find"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    setModal(false);
    Label1->setBuddy(FindText);
    // Enter searches, unless the focus is on Close.
    FindNextBtn->setDefault(true);
    // Starts disabled because the field starts empty; the textChanged handler below keeps the two
    // in step.
    FindNextBtn->setEnabled(false);

    auto* fields = new QVBoxLayout;
    auto* textRow = new QHBoxLayout;
    textRow->addWidget(Label1);
    textRow->addWidget(FindText);
    fields->addLayout(textRow);
    fields->addWidget(MatchCase);
    fields->addStretch();
    auto* buttons = new QVBoxLayout;
    buttons->addWidget(FindNextBtn);
    buttons->addWidget(CloseBtn);
    buttons->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(fields);
    layout->addLayout(buttons);
    // The dialog keeps the size its layout needs and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    FindText->setMinimumWidth(fontMetrics().averageCharWidth() * 32);

    connect(FindText, &QLineEdit::textChanged, this,
            [this](const QString& text) { FindNextBtn->setEnabled(!text.isEmpty()); });
    // Under RunGuarded, a failure inside the search shows the error box.
    connect(FindNextBtn, &QPushButton::clicked, this, [this] { RunGuarded([this] { FindNextClick(); }); });
    connect(CloseBtn, &QPushButton::clicked, this, &QDialog::reject);
}

FindRequest TFindDlg::Request() const {
    return {FindText->text(), MatchCase->isChecked()};
}

void TFindDlg::ShowFind() {
    show();
    raise();
    activateWindow();
    FindText->setFocus();
    FindText->selectAll();
}

void TFindDlg::FindAgain() {
    // lastRequest stays empty until Find Next has run, so the first F3 opens the dialog.
    if (lastRequest.text.isEmpty())
        ShowFind();
    else
        Search(lastRequest);
}

void TFindDlg::FindNextClick() {
    // Copied here, so editing the field afterwards does not change what F3 repeats until Find Next
    // is pressed again.
    lastRequest = Request();
    Search(lastRequest);
}

void TFindDlg::Search(const FindRequest& request) {
    // With no memo to search there is only a beep.
    if (TMemo* memo = activeMemo())
        FindNext(*memo, request);
    else
        QApplication::beep();
}

} // namespace lintaro
