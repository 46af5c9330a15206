#pragma once

#include "common/base_window.h"
#include "report/chart_report.h"
#include "stats/chart_data.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class BandedGrid;
class TfrmVornBase1Grid;
class QAction;
class QChart;
class QChartView;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QRadioButton;

// The chart windows of both games: a chart drawn by Qt Charts from data computed elsewhere
// (stats/chart_data.h and the games' chart functions), with "PDF + Salva/Stampa" (one page
// through the report layer) and "Salva immagine PNG".
class TChartWindow : public TfrmVornBase {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TChartWindow)

public:
    QChartView* ChartView() const { return m_view; }
    QChart* Chart() const;
    // The chart and the lines under it: what the PNG holds.
    QFrame* ChartPanel() const { return m_panel; }
    QLabel* NoteLabel() const { return m_notes; }
    QFrame* ToolsPanel() const { return m_tools; }

    // The page printed by "PDF + Salva/Stampa", the chart drawn anew at the page's proportions.
    ChartPage Page() const;
    // Asks with the print notice, writes the PDF and opens it.
    void Print();
    // Asks for a file name and saves the chart panel as a PNG image.
    void SavePng();

protected:
    explicit TChartWindow(QWidget* parent);
    // A new chart of the current data, with Italian number formats.
    virtual QChart* BuildChart() const = 0;
    virtual QStringList HeadingLines() const = 0;
    virtual QStringList NoteLines() const = 0;
    // Shows a new chart and the note lines of the current data.
    void ShowChart();

private:
    QFrame* m_tools = nullptr;
    QFrame* m_panel = nullptr;
    QChartView* m_view = nullptr;
    QLabel* m_notes = nullptr;
};

// A number's delay at each of its outings, with the current delay and the record as lines.
class TDelayChartWindow final : public TChartWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TDelayChartWindow)

public:
    explicit TDelayChartWindow(DelayChartData chart, QWidget* parent = nullptr);
    const DelayChartData& Data() const { return m_data; }

protected:
    QChart* BuildChart() const override;
    QStringList HeadingLines() const override;
    QStringList NoteLines() const override;

private:
    DelayChartData m_data;
};

// The frequencies of the 90 numbers on a wheel or at a position, by number or in the ranking's
// order.
class TFrequencyChartWindow final : public TChartWindow {
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrequencyChartWindow)

public:
    struct Source {
        QString title;           // "Frequenze del Lotto" ...
        QString choiceCaption;   // "Ruota", "Posizione"
        QStringList choices;     // wheel or position names
        QString valueTitle;      // the value axis title
        QString updatedLine;     // "Statistiche aggiornate al: ..."
        double expected = 0;     // a line at the expected frequency; 0 for none
        QString expectedCaption; // its legend text
        std::function<bool(int choice, FrequencyOrder order, QList<FrequencyBar>& bars,
                           QString& errorText)>
            load;
    };
    TFrequencyChartWindow(Source source, int choice, QWidget* parent = nullptr);

    const QList<FrequencyBar>& Bars() const { return m_bars; }
    // Why the last load failed (the chart then keeps what it showed), empty after a good one.
    QString LoadError() const { return m_error; }
    QComboBox* ChoiceBox() const { return m_choice; }
    QRadioButton* ByNumberButton() const { return m_byNumber; }
    QRadioButton* ByRankButton() const { return m_byRank; }

protected:
    QChart* BuildChart() const override;
    QStringList HeadingLines() const override;
    QStringList NoteLines() const override;

private:
    void Reload();

    Source m_source;
    QList<FrequencyBar> m_bars;
    QString m_error;
    QComboBox* m_choice = nullptr;
    QRadioButton* m_byNumber = nullptr;
    QRadioButton* m_byRank = nullptr;
};

// Loads a delay chart with the hourglass and shows it modally; a failure is told instead.
void ShowDelayChart(QWidget* parent,
                    const std::function<bool(DelayChartData& chart, QString& errorText)>& load);

// Opens the frequency chart at `choice`, or tells why its table cannot be read.
void ShowFrequencyChart(QWidget* parent, TFrequencyChartWindow::Source source, int choice);

// "Grafico dei ritardi" in the context menu of the grid's cells: enabled on the cells for
// which `number` gives a number (1..90), it calls `open` with that number and the cell.
using CellNumber = std::function<int(int dataRow, const QString& field)>;
using CellChart = std::function<void(int number, int dataRow, const QString& field)>;
QAction* AddDelayChartAction(BandedGrid* grid, CellNumber number, CellChart open);

// The status line under the grid of a delay window: `status` gives the line of the focused
// cell's delay (DelayStatusText), or an empty text for a cell without one, which shows `hint`;
// the plain line that a draw does not remember the previous ones follows.
using CellStatus = std::function<QString(int dataRow, const QString& field)>;
QLabel* AddDelayStatusLine(TfrmVornBase1Grid* window, const QString& hint, CellStatus status);
