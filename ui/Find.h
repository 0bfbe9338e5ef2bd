#pragma once

#include <QDialog>
#include <QString>

#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace lintaro {

class TMemo;

// What to look for: one line of text, with or without regard to case.
struct FindRequest {
    QString text;
    bool matchCase = false;
};

enum class FindOutcome {
    Found,    // after the selection
    Wrapped,  // only between the start of the text and the selection: found there, with a beep
    NotFound, // nowhere (said in an information box), or nothing to look for; the selection stays
};

// Looks for the request's text in `memo` from the end of its selection on, and selects the first match,
// scrolled into view, as a program selection (so that Compare goes on from its end). Past the end of the
// text the search goes on from its start, with a beep. Where the text holds no match at all, says
// "Cannot find "<text>"." in an information box. An empty text finds nothing and says nothing.
FindOutcome FindNext(TMemo& memo, const FindRequest& request);

// The Find dialog: non-modal, it stays open beside the editor windows while the user searches them. Find
// Next (also Enter) searches the memo that `activeMemo` gives at that moment; Close and Escape hide it.
class TFindDlg : public QDialog {
    Q_OBJECT
public:
    // `activeMemo` gives the text to search, or nullptr when there is none.
    explicit TFindDlg(std::function<TMemo*()> activeMemo, QWidget* parent = nullptr);

    // Shows the dialog (or brings it to the front) with its text selected for typing over.
    void ShowFind();
    // F3: the last search made through the dialog, in the active memo; the dialog itself when there was
    // none yet.
    void FindAgain();
    // The request the controls hold now.
    FindRequest Request() const;

    QLabel* const Label1;
    QLineEdit* const FindText;
    QCheckBox* const MatchCase;
    QPushButton* const FindNextBtn;
    QPushButton* const CloseBtn;

private:
    void FindNextClick();
    void Search(const FindRequest& request);

    std::function<TMemo*()> activeMemo;
    FindRequest lastRequest;
};

} // namespace lintaro
