#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QWidget>

#include <deque>
#include <functional>

// Drives a chain of modal dialogs: each step waits until a dialog of its type is the active modal
// window, then acts on it. A step must end its dialog (or open the next one), as a person would.
// When the expected dialog does not come, or a step leaves its dialog open, the watchdog closes
// every modal window so that the test ends with a failure instead of hanging.
class ModalScript : public QObject {
public:
    template <typename Dialog> ModalScript& then(std::function<void(Dialog&)> action) {
        steps_.push_back({[](QWidget* w) { return qobject_cast<Dialog*>(w) != nullptr; },
                          [action](QWidget* w) { action(*qobject_cast<Dialog*>(w)); }});
        return *this;
    }

    // Call before the function that opens the first dialog.
    void start(int patienceMs = 10000) {
        patienceMs_ = patienceMs;
        sinceProgress_.start();
        timer_.setInterval(5);
        connect(&timer_, &QTimer::timeout, this, &ModalScript::poll);
        timer_.start();
    }

    bool finished() const { return steps_.empty() && !gaveUp_; }
    int stepsLeft() const { return static_cast<int>(steps_.size()); }

private:
    struct Step {
        std::function<bool(QWidget*)> matches;
        std::function<void(QWidget*)> act;
    };

    void poll() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!steps_.empty() && modal && modal->isVisible() && steps_.front().matches(modal)) {
            const Step step = steps_.front();
            steps_.pop_front();
            sinceProgress_.restart();
            step.act(modal);
            return;
        }
        if (sinceProgress_.elapsed() > patienceMs_ && modal) {
            gaveUp_ = true;
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->reject();
            else
                modal->close();
        }
        if (steps_.empty() && !modal)
            timer_.stop();
    }

    std::deque<Step> steps_;
    QTimer timer_;
    QElapsedTimer sinceProgress_;
    int patienceMs_ = 10000;
    bool gaveUp_ = false;
};

// The text of the label a form layout shows beside a field.
inline QString labelBeside(QWidget* field) {
    for (QFormLayout* form : field->window()->findChildren<QFormLayout*>())
        if (auto* label = qobject_cast<QLabel*>(form->labelForField(field)))
            return label->text();
    return QString();
}

// The focusable widgets, in the order Tab visits them, starting at `first`.
inline QList<QWidget*> tabChain(QWidget* first) {
    QList<QWidget*> out;
    QWidget* w = first;
    do {
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(first->window()) && w->isEnabled())
            out << w;
        w = w->nextInFocusChain();
    } while (w && w != first);
    return out;
}
