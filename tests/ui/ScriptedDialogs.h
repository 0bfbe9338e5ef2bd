#pragma once

#include "ui/Dialogs.h"

#include <QList>
#include <QStringList>

// Answers the program's message boxes and file dialogs from a script and records what was shown.
// Installed for as long as it lives.
class ScriptedDialogs final : public lintaro::Dialogs {
public:
    ScriptedDialogs() { lintaro::InstallDialogs(this); }
    ~ScriptedDialogs() override { lintaro::InstallDialogs(nullptr); }
    ScriptedDialogs(const ScriptedDialogs&) = delete;
    ScriptedDialogs& operator=(const ScriptedDialogs&) = delete;

    // What the boxes showed, in order: "information: ...", "confirm: ...", "question: ...", "error: ...".
    QStringList shown;
    // Answers for the confirmation boxes and names for the file dialogs, taken in order; an empty
    // list answers Cancel.
    QList<lintaro::Answer> answers;
    // Answers for the Yes/No questions, taken in order; an empty list answers No.
    QList<bool> questionAnswers;
    QStringList openNames;
    QStringList saveNames;
    // What the file dialogs were given.
    QStringList openHistory;
    QStringList savePresets;
    // The font dialog's answer (none: Cancel) and what it started from.
    std::optional<lintaro::FontChoice> fontChoice;
    std::optional<lintaro::FontChoice> fontStart;

    void Information(const QString& text) override { shown << "information: " + text; }
    lintaro::Answer Confirm(const QString& text) override {
        shown << "confirm: " + text;
        return answers.isEmpty() ? lintaro::Answer::Cancel : answers.takeFirst();
    }
    bool Question(const QString& text) override {
        shown << "question: " + text;
        return !questionAnswers.isEmpty() && questionAnswers.takeFirst();
    }
    void ErrorBox(const QString& message) override { shown << "error: " + message; }
    QString GetOpenFileName(QWidget*, const QStringList& history) override {
        openHistory = history;
        return openNames.isEmpty() ? QString() : openNames.takeFirst();
    }
    QString GetSaveFileName(QWidget*, const QString& fileName) override {
        savePresets << fileName;
        return saveNames.isEmpty() ? QString() : saveNames.takeFirst();
    }
    std::optional<lintaro::FontChoice> GetFont(QWidget*, const lintaro::FontChoice& start) override {
        fontStart = start;
        return fontChoice;
    }
};
