/*
 * Builds the result grid as a vertical stack: a QTableView, a summary footer and a filter bar.
 * Rows come from a query or from given GridData and go into a GridModel. From there they pass
 * through a GridProxyModel that filters and sorts them, into the view, whose banded header draws
 * band captions above the columns. Column and band settings live in the model and in
 * m_bandCaptions/m_bandVisible, and ApplyColumns pushes them into the header's hidden states and
 * widths. Footer summaries are kept per upper-cased field name and computed over the shown rows
 * each time the footer repaints.
 */
#include "common/grid/banded_grid.h"

#include <algorithm>
#include <cmath>

#include "common/grid/banded_header.h"
#include "common/grid/filter_dialog.h"
#include "common/helpers.h"
#include "common/seams.h"

#include <QContextMenuEvent>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>

// The footer row: one summary under each visible column that has one.
class GridFooter final : public QWidget {
public:
    explicit GridFooter(BandedGrid* grid)
        : QWidget(grid)
        , m_grid(grid) {
        setObjectName(QStringLiteral("gridFooter"));
        setFixedHeight(fontMetrics().height() + 8);
    }

    // The column under a footer position, -1 for none.
    int ColumnAt(int x) const {
        // Footer x is in the grid's coordinates, while logicalIndexAt takes a viewport position.
        // Subtracting the viewport's left edge maps one to the other, and logicalIndexAt already
        // allows for horizontal scrolling.
        const QHeaderView* header = m_grid->m_header;
        return header->logicalIndexAt(x - Offset());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().color(QPalette::Button));
        painter.setPen(palette().color(QPalette::Mid));
        painter.drawLine(0, 0, width(), 0);
        const QHeaderView* header = m_grid->m_header;
        painter.setPen(palette().color(QPalette::ButtonText));
        // Walks the logical columns and places each cell by its sectionViewportPosition, so it
        // stays under its column when the view is scrolled or columns are resized.
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column)) continue;
            const QString field = m_grid->m_model->Columns().at(column).field;
            const QString text = m_grid->SummaryTextOf(field);
            // Columns without a summary, or whose summary gives no text, leave their footer cell
            // blank.
            if (text.isEmpty()) continue;
            // Cells start one pixel down so the separator line drawn at the top stays visible.
            const QRect cell(header->sectionViewportPosition(column) + Offset(), 1,
                             header->sectionSize(column), height() - 1);
            painter.drawRect(cell.adjusted(1, 1, -2, -2));
            painter.drawText(cell.adjusted(4, 0, -4, 0), Qt::AlignRight | Qt::AlignVCenter, text);
        }
    }

    void contextMenuEvent(QContextMenuEvent* event) override {
        const int column = ColumnAt(event->pos().x());
        // Only right-clicks over a column open the summary menu, and always for that column.
        if (column >= 0) m_grid->ShowFooterMenu(column, event->globalPos());
    }

private:
    // The left edge of the table's viewport inside the view, where the header's sections start.
    // Adding it turns viewport positions into footer positions.
    int Offset() const { return m_grid->m_view->viewport()->geometry().left(); }

    BandedGrid* m_grid;
};

// m_header is built with m_view as its parent, so m_view must be initialised first; the members
// are declared in that order.
BandedGrid::BandedGrid(QWidget* parent)
    : QWidget(parent)
    , m_model(new GridModel(this))
    , m_proxy(new GridProxyModel(this))
    , m_view(new QTableView(this))
    , m_header(new BandedHeaderView(m_view)) {
    m_proxy->setSourceModel(m_model);
    m_view->setObjectName(QStringLiteral("gridView"));
    m_view->setHorizontalHeader(m_header);
    // The view only ever sees the proxy. Its row numbers are shown rows and must go through
    // DataRow to reach the model.
    m_view->setModel(m_proxy);
    m_view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_view->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    // Per-item scrolling makes the vertical scroll bar's value a row number, which TopRow and
    // SetTopRow rely on.
    m_view->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    m_view->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    m_view->setWordWrap(false);
    m_view->verticalHeader()->hide();
    m_view->verticalHeader()->setDefaultSectionSize(m_view->fontMetrics().height() + 6);
    // No sort indicator at start, so rows keep the query's order. Clearable lets a further click
    // on a sorted header return to that order.
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    m_header->setSortIndicatorClearable(true);
    m_header->setContextMenuPolicy(Qt::CustomContextMenu);

    m_footer = new GridFooter(this);
    // Stays hidden until a summary is set or the user turns it on from the header menu.
    m_footer->hide();

    m_filterBar = new QWidget(this);
    m_filterBar->setObjectName(QStringLiteral("filterBar"));
    auto* filterLayout = new QHBoxLayout(m_filterBar);
    filterLayout->setContentsMargins(4, 2, 4, 2);
    m_filterLabel = new QLabel(m_filterBar);
    m_filterLabel->setObjectName(QStringLiteral("lblFilter"));
    auto* clearFilter = new QPushButton(QStringLiteral("Rimuovi filtro"), m_filterBar);
    clearFilter->setObjectName(QStringLiteral("btnClearFilter"));
    filterLayout->addWidget(m_filterLabel, 1);
    filterLayout->addWidget(clearFilter);
    m_filterBar->hide();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_view, 1);
    layout->addWidget(m_footer);
    layout->addWidget(m_filterBar);
    setFocusProxy(m_view);

    // Clearing sets an empty GridFilter, and UpdateFilterBar then hides the bar itself.
    connect(clearFilter, &QPushButton::clicked, this, [this] { SetFilter(GridFilter()); });
    connect(m_header, &QHeaderView::customContextMenuRequested, this, &BandedGrid::ShowHeaderMenu);
    connect(m_header, &QHeaderView::sectionResized, this, [this](int column, int, int size) {
        // Widths are written back only for real user resizes. While ApplyColumns runs, m_applying
        // is set, and a size of 0 comes from hiding a column; that must not wipe the stored width.
        if (!m_applying && size > 0 && column < m_model->columnCount())
            m_model->ColumnAt(column).width = size;
        m_footer->update();
    });
    // The footer repaints whenever column geometry, horizontal scrolling or the shown rows change,
    // because its cells follow both column positions and summary values.
    connect(m_header, &QHeaderView::geometriesChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_view->horizontalScrollBar(), &QScrollBar::valueChanged, m_footer,
            qOverload<>(&QWidget::update));
    connect(m_proxy, &QAbstractItemModel::modelReset, m_footer, qOverload<>(&QWidget::update));
    connect(m_proxy, &QAbstractItemModel::layoutChanged, m_footer, qOverload<>(&QWidget::update));
    connect(m_proxy, &QAbstractItemModel::rowsInserted, m_footer, qOverload<>(&QWidget::update));
    connect(m_proxy, &QAbstractItemModel::rowsRemoved, m_footer, qOverload<>(&QWidget::update));
    // Every model reset, whether from new columns or new data, reapplies hidden states, widths and
    // bands to the header.
    connect(m_model, &GridModel::modelReset, this, &BandedGrid::ApplyColumns);
    connect(m_view, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The index is a proxy index. Its row is mapped to a data row before leaving the grid, and
        // its column indexes the model's columns directly.
        if (index.isValid())
            emit cellDoubleClicked(DataRow(index.row()),
                                   m_model->Columns().at(index.column()).field);
    });
    connect(m_view->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { emit focusedRowChanged(current.row()); });
}

BandedGrid::~BandedGrid() = default;

void BandedGrid::SetBands(const QStringList& captions) {
    m_bandCaptions = captions;
    // Every band starts visible. Any earlier visibility is dropped, even for bands that keep their
    // index.
    m_bandVisible = QList<bool>(captions.size(), true);
    ApplyColumns();
}

void BandedGrid::SetBandToolTips(const QStringList& toolTips) {
    m_header->SetBandToolTips(toolTips);
}

void BandedGrid::SetBandCaption(int band, const QString& caption) {
    if (band < 0 || band >= m_bandCaptions.size()) return;
    m_bandCaptions[band] = caption;
    ApplyColumns();
}

void BandedGrid::SetBandVisible(int band, bool visible) {
    if (band < 0 || band >= m_bandVisible.size()) return;
    m_bandVisible[band] = visible;
    ApplyColumns();
}

bool BandedGrid::IsBandVisible(int band) const {
    // Indices out of range, such as -1 for a column without a band, count as visible.
    return m_bandVisible.value(band, true);
}

void BandedGrid::SetColumns(const QList<GridColumn>& columns) {
    m_model->SetColumns(columns);
}

QList<GridColumn> BandedGrid::Columns() const {
    return m_model->Columns();
}

void BandedGrid::SetColumnVisible(const QString& field, bool visible) {
    const int column = m_model->ColumnOf(field);
    if (column < 0) return;
    m_model->ColumnAt(column).visible = visible;
    ApplyColumns();
}

bool BandedGrid::IsShown(int column) const {
    const GridColumn& c = m_model->Columns().at(column);
    // A column is shown only when both the column and its band are visible.
    return c.visible && IsBandVisible(c.band);
}

bool BandedGrid::IsColumnVisible(const QString& field) const {
    const int column = m_model->ColumnOf(field);
    return column >= 0 && IsShown(column);
}

void BandedGrid::SetColumnCaption(const QString& field, const QString& caption) {
    const int column = m_model->ColumnOf(field);
    if (column < 0) return;
    m_model->ColumnAt(column).caption = caption;
    // Unlike the other setters this does not rerun ApplyColumns; the header only repaints the
    // caption, and the section width is left as it is.
    emit m_model->headerDataChanged(Qt::Horizontal, column, column);
}

void BandedGrid::SetColumnWidth(const QString& field, int width) {
    const int column = m_model->ColumnOf(field);
    if (column < 0) return;
    m_model->ColumnAt(column).width = width;
    ApplyColumns();
}

void BandedGrid::ApplyColumns() {
    m_applying = true;
    QList<int> bandOfColumn;
    const QList<GridColumn>& columns = m_model->Columns();
    // Bounded by the header's count as well as the column list, so a column that has no header
    // section is skipped.
    for (int column = 0; column < columns.size() && column < m_header->count(); ++column) {
        const GridColumn& c = columns.at(column);
        bandOfColumn << c.band;
        m_view->setColumnHidden(column, !IsShown(column));
        // Never narrower than the caption or the footer's summary: a header cut to
        // "Combin..." or a count cut to "nt.: 667" says nothing.
        const int captionWidth = m_header->fontMetrics().horizontalAdvance(c.caption) + 12;
        // Summaries set a minimum width only while the footer is shown.
        const QString summary = m_footer->isHidden() ? QString() : SummaryTextOf(c.field);
        const int summaryWidth =
            summary.isEmpty() ? 0 : m_footer->fontMetrics().horizontalAdvance(summary) + 14;
        // A width of 0 or less leaves the section's current size alone, and then no minimums are
        // applied. Example: a stored width of 60 with a caption measuring 70 gives max(60, 82,
        // summary) = 82 at least.
        if (c.width > 0)
            m_header->resizeSection(column, std::max({c.width, captionWidth, summaryWidth}));
    }
    // bandOfColumn is indexed by logical column, which is how BandedHeaderView looks bands up.
    m_header->SetBands(m_bandCaptions, bandOfColumn);
    m_applying = false;
    m_footer->update();
}

bool BandedGrid::Open(const QString& sql, QString& errorText) {
    // m_sql is stored before fetching, so a later Refresh reopens this text even after a failed
    // fetch. ShowData runs either way with whatever `fetched` then holds.
    m_sql = sql;
    GridData fetched;
    const bool ok = FetchGridData(sql, fetched, errorText);
    ShowData(std::move(fetched));
    return ok;
}

void BandedGrid::SetData(GridData rows) {
    // Refresh then has no query text to reopen.
    m_sql.clear();
    ShowData(std::move(rows));
}

void BandedGrid::ShowData(GridData rows) {
    m_model->SetGridData(std::move(rows));
    // An active user sort is reapplied to the rows just loaded, so new data does not fall back to
    // query order.
    if (m_proxy->sortColumn() >= 0) m_proxy->sort(m_proxy->sortColumn(), m_proxy->sortOrder());
    // Focus lands on the first shown row before opened() is emitted.
    if (RowCount() > 0) SetFocusedRow(0);
    emit opened();
}

bool BandedGrid::Refresh(QString& errorText) {
    // Focus, focused field and top row are captured as shown positions before Open replaces the
    // data.
    const int focused = FocusedRow();
    const QString field = FocusedField();
    const int top = TopRow();
    const bool ok = Open(m_sql, errorText);
    if (focused >= 0) {
        // Clamped to the new last row: focus on row 12 with 10 rows after reopening goes to row 9.
        // With no rows this passes -1, which SetFocusedRow rejects.
        SetFocusedRow(std::min(focused, RowCount() - 1));
        const int column = m_model->ColumnOf(field);
        // The column is found again by field name, so focus stays on the same field if the
        // columns' positions changed.
        if (column >= 0 && m_view->currentIndex().isValid())
            m_view->setCurrentIndex(m_proxy->index(m_view->currentIndex().row(), column));
    }
    if (top >= 0) SetTopRow(top);
    return ok;
}

void BandedGrid::Clear() {
    m_model->Clear();
}

int BandedGrid::RowCount() const {
    return m_proxy->rowCount();
}

int BandedGrid::DataRowCount() const {
    return m_model->rowCount();
}

QVariant BandedGrid::Value(int dataRow, const QString& field) const {
    return m_model->Value(dataRow, field);
}

int BandedGrid::DataRow(int shownRow) const {
    if (shownRow < 0 || shownRow >= RowCount()) return -1;
    // Column 0 is used only to build an index; the row mapping is the same for every column.
    return m_proxy->mapToSource(m_proxy->index(shownRow, 0)).row();
}

int BandedGrid::ShownRow(int dataRow) const {
    // With no columns no source index can be built. A data row hidden by the filter maps to an
    // invalid index, whose row() is -1.
    if (dataRow < 0 || dataRow >= DataRowCount() || m_model->columnCount() == 0) return -1;
    return m_proxy->mapFromSource(m_model->index(dataRow, 0)).row();
}

int BandedGrid::FocusedRow() const {
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? current.row() : -1;
}

void BandedGrid::SetFocusedRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    // Keeps the current column while it is visible. Otherwise it takes the first visible column,
    // falling back to column 0 when every column is hidden.
    int column = m_view->currentIndex().isValid() ? m_view->currentIndex().column() : -1;
    if (column < 0 || m_view->isColumnHidden(column)) {
        column = 0;
        while (column < m_model->columnCount() && m_view->isColumnHidden(column))
            ++column;
        if (column >= m_model->columnCount()) column = 0;
    }
    m_view->setCurrentIndex(m_proxy->index(row, column));
}

QString BandedGrid::FocusedField() const {
    const QModelIndex current = m_view->currentIndex();
    return current.isValid() ? m_model->Columns().at(current.column()).field : QString();
}

int BandedGrid::TopRow() const {
    if (RowCount() == 0) return -1;
    // rowAt returns -1 when no row lies at y = 0. Since rows exist, 0 is reported then.
    const int row = m_view->rowAt(0);
    return row < 0 ? 0 : row;
}

void BandedGrid::SetTopRow(int row) {
    if (row < 0 || row >= RowCount()) return;
    m_view->doItemsLayout(); // the scroll range follows the rows just read
    // With per-item scrolling this value is the row shown at the top.
    m_view->verticalScrollBar()->setValue(row);
}

void BandedGrid::SetCellStyle(CellStyleFunction function) {
    m_model->SetCellStyle(std::move(function));
}

void BandedGrid::SetCellText(CellTextFunction function) {
    m_model->SetCellText(std::move(function));
}

void BandedGrid::SetExporting(bool exporting) {
    m_model->SetExporting(exporting);
}

bool BandedGrid::Exporting() const {
    return m_model->Exporting();
}

void BandedGrid::Repaint() {
    m_model->Repaint();
    m_footer->update();
}

void BandedGrid::SetUserSorting(bool allowed) {
    // Asking again for the current setting changes nothing, so an existing user sort is kept.
    if (allowed == UserSorting()) return;
    // Either way the rows start in the query's order.
    m_header->setSortIndicator(-1, Qt::AscendingOrder);
    m_proxy->sort(-1);
    m_view->setSortingEnabled(allowed);
}

bool BandedGrid::UserSorting() const {
    return m_view->isSortingEnabled();
}

void BandedGrid::SetFilter(const GridFilter& filter) {
    m_proxy->SetFilter(filter);
    UpdateFilterBar();
    m_footer->update();
}

GridFilter BandedGrid::Filter() const {
    return m_proxy->Filter();
}

void BandedGrid::UpdateFilterBar() {
    const GridFilter& filter = m_proxy->Filter();
    // The bar is shown only while a filter is set. Its text describes the filter in terms of the
    // model's columns.
    m_filterBar->setVisible(!filter.IsEmpty());
    m_filterLabel->setText(QStringLiteral("Filtro: ") + filter.Description(m_model->Columns()));
}

void BandedGrid::ShowFilterDialog(int column) {
    QList<GridColumn> shown;
    for (int c = 0; c < m_model->columnCount(); ++c)
        if (IsShown(c)) shown << m_model->Columns().at(c);
    // Only shown columns are offered, and with none shown no dialog opens.
    if (shown.isEmpty()) return;
    // A column out of range, such as -1 from a right-click past the last section, preselects
    // nothing.
    const QString preselected = column >= 0 && column < m_model->columnCount()
                                    ? m_model->Columns().at(column).field
                                    : QString();
    GridFilterDialog dialog(shown, Filter(), preselected, this);
    // Each applied signal from the open dialog sets the filter at once. On acceptance the dialog's
    // final filter is set once more.
    connect(&dialog, &GridFilterDialog::applied, this, &BandedGrid::SetFilter);
    if (RunModal(dialog) == QDialog::Accepted) SetFilter(dialog.Filter());
}

void BandedGrid::ShowHeaderMenu(const QPoint& position) {
    // -1 when the click is past the last section. The sort actions are then left out, while the
    // filter and footer actions remain.
    const int column = m_header->logicalIndexAt(position);
    QMenu menu(this);
    if (UserSorting() && column >= 0) {
        menu.addAction(QStringLiteral("Ordina in modo crescente"), this,
                       [this, column] { m_view->sortByColumn(column, Qt::AscendingOrder); });
        menu.addAction(QStringLiteral("Ordina in modo decrescente"), this,
                       [this, column] { m_view->sortByColumn(column, Qt::DescendingOrder); });
        menu.addAction(QStringLiteral("Annulla ordinamento"), this,
                       [this] { m_view->sortByColumn(-1, Qt::AscendingOrder); });
        menu.addSeparator();
    }
    menu.addAction(QStringLiteral("Filtra..."), this, [this, column] { ShowFilterDialog(column); });
    QAction* clear =
        menu.addAction(QStringLiteral("Rimuovi filtro"), this, [this] { SetFilter(GridFilter()); });
    clear->setEnabled(!Filter().IsEmpty());
    menu.addSeparator();
    QAction* footer = menu.addAction(QStringLiteral("Mostra riepiloghi"), this,
                                     [this](bool on) { SetFooterVisible(on); });
    footer->setCheckable(true);
    footer->setChecked(FooterVisible());
    menu.exec(m_header->mapToGlobal(position));
}

void BandedGrid::ShowFooterMenu(int column, const QPoint& globalPosition) {
    const QString field = m_model->Columns().at(column).field;
    const QList<QPair<QString, SummaryKind>> kinds = {
        {QStringLiteral("Nessuno"), SummaryKind::None},
        {QStringLiteral("Conteggio"), SummaryKind::Count},
        {QStringLiteral("Somma"), SummaryKind::Sum},
        {QStringLiteral("Minimo"), SummaryKind::Min},
        {QStringLiteral("Massimo"), SummaryKind::Max},
        {QStringLiteral("Media"), SummaryKind::Average}};
    QMenu menu(this);
    // One checkable entry per kind, with the field's current kind checked. Choosing None removes
    // the summary.
    for (const auto& [text, kind] : kinds) {
        QAction* action =
            menu.addAction(text, this, [this, field, kind = kind] { SetSummary(field, kind); });
        action->setCheckable(true);
        action->setChecked(Summary(field) == kind);
    }
    menu.exec(globalPosition);
}

void BandedGrid::SetFooterVisible(bool visible) {
    m_footer->setVisible(visible);
}

bool BandedGrid::FooterVisible() const {
    return !m_footer->isHidden();
}

void BandedGrid::SetSummary(const QString& field, SummaryKind kind) {
    // Keys are upper-cased so field names match whatever their case: "total" and "TOTAL" share one
    // summary.
    if (kind == SummaryKind::None)
        m_summaries.remove(field.toUpper());
    else
        m_summaries.insert(field.toUpper(), kind);
    // Setting any summary shows the footer, while removing one leaves it as it is. ApplyColumns
    // then widens columns to fit the new summary text.
    if (kind != SummaryKind::None) SetFooterVisible(true);
    ApplyColumns();
}

SummaryKind BandedGrid::Summary(const QString& field) const {
    return m_summaries.value(field.toUpper(), SummaryKind::None);
}

QVariant BandedGrid::SummaryValue(const QString& field) const {
    const SummaryKind kind = Summary(field);
    const int column = m_model->ColumnOf(field);
    if (kind == SummaryKind::None || column < 0) return QVariant();
    QVariantList values;
    values.reserve(RowCount());
    // Values are read over shown rows only, each mapped back to its data row, so the active filter
    // narrows every summary.
    for (int row = 0; row < RowCount(); ++row)
        values << m_model->ValueAt(DataRow(row), column);
    return ComputeSummary(kind, values);
}

QString BandedGrid::SummaryTextOf(const QString& field) const {
    const int column = m_model->ColumnOf(field);
    // A field with no column is formatted as Real.
    return SummaryText(Summary(field), SummaryValue(field),
                       column < 0 ? ColumnKind::Real : m_model->Columns().at(column).kind);
}

QVariant BandedGrid::ShownValue(int dataRow, int column) const {
    // Turns a cell's displayed text back into a typed value for Snapshot, so exported numbers stay
    // numbers.
    const QString text = m_model->DisplayText(dataRow, column);
    // Blank displayed text gives null, even when a value is stored.
    if (text.trimmed().isEmpty()) return QVariant();
    const ColumnKind kind = m_model->Columns().at(column).kind;
    const QVariant raw = m_model->ValueAt(dataRow, column);
    // asStored is true when the cell shows the model's default text for its raw value, so the raw
    // value can stand for it. Otherwise the shown text is parsed.
    const bool asStored = text == GridModel::DefaultText(raw, kind);
    switch (kind) {
    case ColumnKind::Integer: {
        if (asStored) {
            const qlonglong value = raw.toLongLong();
            // A value that fits in int becomes int, otherwise it stays qlonglong: 5000000000 keeps
            // 64 bits.
            return value == int(value) ? QVariant(int(value)) : QVariant(value);
        }
        bool ok = false;
        const int value = text.trimmed().toInt(&ok);
        if (ok) return value;
        // Shown text that is not a whole number falls through to the real-number parse below.
        [[fallthrough]];
    }
    case ColumnKind::Real:
    case ColumnKind::Amount: {
        // An integer reaching this point by fall-through already has asStored false; the kind
        // check keeps it out of the rounding anyway.
        if (asStored && kind != ColumnKind::Integer) {
            // As shown: reals to three decimals, amounts to two (NumberText).
            const double scale = kind == ColumnKind::Amount ? 100.0 : 1000.0;
            // Example: an amount of 7.456 gives round(745.6) / 100 = 7.46, the value as displayed.
            return std::round(raw.toDouble() * scale) / scale;
        }
        bool error = false;
        const double value = TextToFloat(text, error);
        // Text that does not parse as a number is kept as text.
        return error ? QVariant(text) : QVariant(value);
    }
    case ColumnKind::Date:
        // A stored date-time stays a date-time; any other stored value is reduced to a date.
        if (asStored) return raw.typeId() == QMetaType::QDateTime ? raw : QVariant(raw.toDate());
        return text;
    case ColumnKind::Text:
        break;
    }
    return text;
}

GridSnapshot BandedGrid::Layout() const {
    GridSnapshot layout;
    layout.bandCaptions = m_bandCaptions;
    for (int column = 0; column < m_model->columnCount(); ++column) {
        if (!IsShown(column)) continue;
        GridColumn c = m_model->Columns().at(column);
        // The live section size is used when it is positive; a zero size falls back to the stored
        // width.
        c.width = m_header->sectionSize(column) > 0 ? m_header->sectionSize(column) : c.width;
        layout.columns << c;
    }
    return layout;
}

GridSnapshot BandedGrid::Snapshot() const {
    GridSnapshot snapshot = Layout();
    QList<int> shown;
    // Shown column indices are collected once, so every row lists its values in the same order as
    // Layout()'s columns.
    for (int column = 0; column < m_model->columnCount(); ++column)
        if (IsShown(column)) shown << column;
    snapshot.rows.reserve(RowCount());
    for (int row = 0; row < RowCount(); ++row) {
        const int dataRow = DataRow(row);
        QVariantList values;
        values.reserve(shown.size());
        for (int column : std::as_const(shown))
            values << ShownValue(dataRow, column);
        snapshot.rows << values;
    }
    return snapshot;
}
