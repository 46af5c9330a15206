#pragma once

#include <QDate>
#include <QLineEdit>

class QCalendarWidget;

// A date typed as dd/mm/yyyy, or picked from the calendar behind the arrow at its right.
// Unlike a date spin box it never bends what is typed into a nearby date (31/02 into 28/02):
// an impossible date stays as typed, is marked in red, and date() is invalid, so the window can
// refuse it with its own message.
class TDateField final : public QLineEdit {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDateField)

public:
    explicit TDateField(QWidget* parent = nullptr);

    // The date typed; invalid when the text is incomplete, does not exist in the calendar, or
    // falls before the earliest date the program accepts.
    QDate date() const;
    void setDate(const QDate& date);

    static const QDate Earliest;

private:
    void ShowCalendar();
    void MarkValidity();

    QCalendarWidget* m_calendar = nullptr;
};
