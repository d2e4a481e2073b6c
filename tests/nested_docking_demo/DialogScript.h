/*
 * Works modal dialogs from a timer, because a dialog's exec() holds up the calling test while its
 * nested event loop still delivers timeouts. Each tick looks at the active modal widget; an input
 * dialog or message box found there is described in the transcript and closed with the next answer
 * in the queue. A test queues the answers in the order of the dialogs, creates the script before
 * it runs the command, and reads the transcript afterwards.
 */
#pragma once

#include <QtCore/QMetaEnum>
#include <QtCore/QStringList>
#include <QtCore/QTimer>
#include <QtWidgets/QAbstractButton>
#include <QtWidgets/QApplication>
#include <QtWidgets/QInputDialog>
#include <QtWidgets/QMessageBox>
#include <QtWidgets/QPushButton>

#include <utility>

// Answers the modal dialogs that a command opens, one after the other, the
// way a user would, and keeps a transcript of what each dialog showed:
//   input|<title>|<label>|<text in the field>
//   critical|<title>|<text>|<buttons, the default one marked with *>
// A dialog beyond the scripted answers is rejected and marked "unanswered",
// so a wrong expectation fails the comparison instead of hanging the test.
class DialogScript {
public:
    // Which members count depends on kind: text is read for Enter only and button for Press only.
    // The functions below fill the others with an empty text or NoButton.
    struct Answer {
        enum Kind { Enter, AcceptShown, Cancel, Press } kind;
        QString text;
        QMessageBox::StandardButton button;
    };
    static Answer enter(const QString& text) { return {Answer::Enter, text, QMessageBox::NoButton}; }
    static Answer acceptShown() { return {Answer::AcceptShown, QString(), QMessageBox::NoButton}; }
    static Answer cancel() { return {Answer::Cancel, QString(), QMessageBox::NoButton}; }
    static Answer press(QMessageBox::StandardButton button) { return {Answer::Press, QString(), button}; }

    explicit DialogScript(QList<Answer> answers = {}) : m_answers(std::move(answers)) {
        // The lambda uses this, but the connection cannot outlast the script, as it ends with
        // m_timer, which is a member.
        QObject::connect(&m_timer, &QTimer::timeout, [this] { answerActiveDialog(); });
        m_timer.start(10);
    }

    QStringList transcript() const { return m_transcript; }

private:
    void answerActiveDialog() {
        QWidget* modal = QApplication::activeModalWidget();
        // A dialog not yet on screen is left for a later tick and uses up no answer.
        if (!modal || !modal->isVisible())
            return;
        if (auto* input = qobject_cast<QInputDialog*>(modal))
            answerInput(*input);
        else if (auto* box = qobject_cast<QMessageBox*>(modal))
            answerBox(*box);
    }

    // Takes the answer at the front of the queue. With the queue empty it returns false and leaves
    // answer unset, so callers test the result before they read kind.
    bool takeAnswer(Answer& answer) {
        if (m_answers.isEmpty())
            return false;
        answer = m_answers.takeFirst();
        return true;
    }

    void answerInput(QInputDialog& dialog) {
        // Read before the answer is applied, so the last part is what the dialog offered: a prompt
        // with an empty field ends in a bare "|", whatever is entered next.
        QString line = QStringList{"input", dialog.windowTitle(), dialog.labelText(), dialog.textValue()}.join('|');
        Answer answer;
        if (!takeAnswer(answer) || answer.kind == Answer::Press) {
            m_transcript << line + "|unanswered";
            dialog.reject();
            return;
        }
        m_transcript << line;
        if (answer.kind == Answer::Cancel) {
            dialog.reject();
            return;
        }
        // AcceptShown skips this and accepts the text already in the field.
        if (answer.kind == Answer::Enter)
            dialog.setTextValue(answer.text);
        dialog.accept();
    }

    void answerBox(QMessageBox& box) {
        const QString icon = box.icon() == QMessageBox::Critical ? "critical" : "other";
        QString line = QStringList{icon, box.windowTitle(), box.text(), buttonsOf(box)}.join('|');
        Answer answer;
        QAbstractButton* button = nullptr;
        if (takeAnswer(answer) && answer.kind == Answer::Press)
            button = box.button(answer.button);
        // Null in three cases: no answer was left, the answer was not a Press, or the box has no
        // such button.
        if (!button) {
            m_transcript << line + "|unanswered";
            box.reject();
            return;
        }
        m_transcript << line;
        button->click();
    }

    static QString buttonsOf(QMessageBox& box) {
        const QMetaObject& meta = QMessageBox::staticMetaObject;
        const QMetaEnum names = meta.enumerator(meta.indexOfEnumerator("StandardButtons"));
        QStringList result;
        for (int i = 0; i < names.keyCount(); ++i) {
            const auto button = static_cast<QMessageBox::StandardButton>(names.value(i));
            // Skip aliases such as FirstButton, which name a button listed already.
            if (qstrcmp(names.valueToKey(names.value(i)), names.key(i)) != 0 || !box.button(button))
                continue;
            const bool isDefault = box.defaultButton() == box.button(button);
            // Buttons appear in the order of the enum, not in that of the box; a lone default Ok
            // gives "Ok*".
            result << QString::fromLatin1(names.key(i)) + (isDefault ? "*" : "");
        }
        return result.join(',');
    }

    QList<Answer> m_answers;
    QStringList m_transcript;
    QTimer m_timer;
};

// Lets an Answer be held in a QVariant.
Q_DECLARE_METATYPE(DialogScript::Answer)
