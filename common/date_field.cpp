/*
 * Implements a masked dd/MM/yyyy line edit whose trailing arrow action opens a calendar popup.
 * Every text change runs MarkValidity, which asks date() whether the text parses and is not before
 * Earliest, and colours the field to match. The popup is built once, on first use. A picked date
 * is written back through setDate, whose setText triggers the same validity check.
 */
#include "common/date_field.h"

#include <QAction>
#include <QCalendarWidget>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace {

const QString Format = QStringLiteral("dd/MM/yyyy");

// The same down arrow the other date boxes of the window show.
QIcon ArrowIcon(QStyle* style) {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    QStyleOption option;
    option.rect = pixmap.rect();
    option.palette.setColor(QPalette::ButtonText, Qt::black);
    option.state = QStyle::State_Enabled;
    style->drawPrimitive(QStyle::PE_IndicatorArrowDown, &option, &painter);
    return QIcon(pixmap);
}

} // namespace

const QDate TDateField::Earliest(1800, 1, 1);

TDateField::TDateField(QWidget* parent)
    : QLineEdit(parent) {
    setInputMask(QStringLiteral("00/00/0000"));
    QAction* pick = addAction(ArrowIcon(style()), TrailingPosition);
    pick->setToolTip(QStringLiteral("Scegli la data dal calendario"));
    connect(pick, &QAction::triggered, this, &TDateField::ShowCalendar);
    connect(this, &QLineEdit::textChanged, this, &TDateField::MarkValidity);
    // Room for the mask's characters plus one spare digit, and 40 pixels more for the trailing
    // arrow action beside them.
    setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("00/00/00000")) + 40);
}

QDate TDateField::date() const {
    const QDate date = QDate::fromString(text(), Format);
    // Text the mask leaves incomplete fails to parse. A parsed date before 01/01/1800 is also
    // returned as an invalid QDate.
    return date.isValid() && date >= Earliest ? date : QDate();
}

void TDateField::setDate(const QDate& date) {
    // An invalid date empties the field. MarkValidity then marks it as wrong, like any other text
    // that does not parse.
    setText(date.isValid() ? date.toString(Format) : QString());
}

void TDateField::MarkValidity() {
    const bool wrong = !date().isValid();
    // Only the text of the field: the calendar inside keeps its own colours.
    setStyleSheet(wrong ? QStringLiteral("TDateField { color: rgb(200, 0, 0); }") : QString());
    setToolTip(wrong ? QStringLiteral("Data non valida: scrivere una data che esiste, come "
                                      "gg/mm/aaaa")
                     : QString());
}

void TDateField::ShowCalendar() {
    if (!m_calendar) {
        m_calendar = new QCalendarWidget(this);
        // Qt::Popup makes the calendar a top-level window that closes when the user clicks outside
        // it.
        m_calendar->setWindowFlags(Qt::Popup);
        m_calendar->setMinimumDate(Earliest);
        m_calendar->setGridVisible(true);
        const auto take = [this](const QDate& picked) {
            setDate(picked);
            m_calendar->hide();
            setFocus();
        };
        // Both a single click and activation (Enter or double-click) take the date and close the
        // popup.
        connect(m_calendar, &QCalendarWidget::clicked, this, take);
        connect(m_calendar, &QCalendarWidget::activated, this, take);
    }
    const QDate typed = date();
    // When the field holds no valid date, the calendar opens on today.
    m_calendar->setSelectedDate(typed.isValid() ? typed : QDate::currentDate());
    m_calendar->adjustSize();
    // Places the popup just under the field's bottom-left corner, in screen coordinates.
    m_calendar->move(mapToGlobal(QPoint(0, height())));
    m_calendar->show();
    m_calendar->setFocus();
}
