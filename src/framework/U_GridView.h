#pragma once

#include "TDataSetModel.h"
#include "TQuery.h"
#include "U_CacheCelulas.h"

#include <QColor>
#include <QHeaderView>
#include <QPointer>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <functional>

class TCacheCelulas;
class TGridTableView;

enum TSortOrder { soNone, soAscending, soDescending };

// Look of a column's cells.
struct TGridStyle
{
    QColor Color; // background
    QColor TextColor;
    bool Bold = false;
};

// A column of a grid table view, bound to a field by name (or to none).
class TGridColumn : public QObject
{
    Q_OBJECT
public:
    TGridColumn(TGridTableView *view, const QString &name);

    TGridTableView *GridView() const { return m_view; }
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    QString FieldName() const { return m_fieldName; }
    void setFieldName(const QString &fieldName);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);
    // Cells of the column can be edited (when the view allows editing).
    bool Editing() const { return m_editing; }
    void setEditing(bool editing) { m_editing = editing; }
    TSortOrder SortOrder() const { return m_sortOrder; }
    void setSortOrder(TSortOrder order);
    int Width() const { return m_width; }
    void setWidth(int width);
    int BandIndex() const { return m_bandIndex; }
    void setBandIndex(int band);
    const TGridStyle &Style() const { return m_style; }
    void setStyle(const TGridStyle &style);
    // A check box column: the field holds checked / unchecked as these texts.
    void setCheckBox(const QString &checked, const QString &unchecked);
    bool isCheckBox() const { return m_checkBox; }
    // A memo column: the cell shows the text's first line; a double click, F4 or Alt+Down drops the whole text
    // down in a read-only pop-up.
    bool MemoPopup() const { return m_memoPopup; }
    void setMemoPopup(bool on);
    // The text a cell shows, from its row and its field's display text; unset, the display text.
    std::function<QString(int row, const QString &texto)> OnGetText;
    QString ValueChecked() const { return m_checked; }
    QString ValueUnchecked() const { return m_unchecked; }
    // Position among the view's columns, from 0.
    int Index() const;

private:
    void changed();
    TGridTableView *m_view;
    QString m_caption;
    QString m_fieldName;
    bool m_visible = true;
    bool m_editing = true;
    TSortOrder m_sortOrder = soNone;
    int m_width = -1;
    int m_bandIndex = -1;
    TGridStyle m_style;
    bool m_checkBox = false;
    bool m_memoPopup = false;
    QString m_checked;
    QString m_unchecked;
};

// A band of a banded view: a caption over a group of columns.
class TGridBand : public QObject
{
    Q_OBJECT
public:
    TGridBand(TGridTableView *view, const QString &name);
    QString Caption() const { return m_caption; }
    void setCaption(const QString &caption);
    bool Visible() const { return m_visible; }
    void setVisible(bool visible);

private:
    TGridTableView *m_view;
    QString m_caption;
    bool m_visible = true;
};

// Model of a grid table view: one column per view column, rows of the dataset.
class TGridViewModel : public TDataSetRowsModel
{
    Q_OBJECT
public:
    static constexpr int ValueRole = Qt::UserRole + 1;
    explicit TGridViewModel(TGridTableView *view);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    // The dataset's rows changed. A close followed by an open in the same turn of the event loop (a reload)
    // keeps the rows shown and tells the view only of the rows whose values differ; anything else makes the
    // model again.
    void reset() override;
    void columnsChanged();
    // The view shows: the rows it shows are kept in mind for the next reload.
    void mostrada();
    // The dataset's field index of a column, or -1.
    int fieldIndex(int column) const;

private:
    // looks up each column's field once per open and column change, not at every cell drawn
    void mapeiaCampos();
    void refaz();
    // the reopened dataset's rows against the ones shown: false when they cannot be compared
    bool comparaLinhas();
    // a fingerprint of each row's values as the server sent them (0: not known), none for long lists
    QVector<size_t> marcas() const;
    size_t assinatura() const;
    const TQuery *linhasDe() const override;
    TGridTableView *m_view;
    int m_columns = 0;
    QVector<int> m_campos;
    QVector<size_t> m_marcas;
    size_t m_assinatura = 0;
    bool m_fechado = false;
    bool m_mantemMarcas = false; // rows told of whose values are known
};

// Table view over a dataset with its own columns: captions, hidden columns, per-column styles,
// a custom cell drawing hook, read-only cells, double click and header click (columnHeaderClick).
class TGridTableView : public QTableView
{
    Q_OBJECT
public:
    explicit TGridTableView(QWidget *parent = nullptr, const QString &name = QString());
    ~TGridTableView() override;

    void setDataSource(TQuery *dataSet);
    TQuery *DataSource() const { return m_dataSet; }
    TGridViewModel *viewModel() const { return m_model; }

    TGridColumn *CreateColumn(const QString &name = QString());
    int ColumnCount() const { return int(m_columns.size()); }
    TGridColumn *Column(int index) const { return m_columns.value(index); }
    TGridColumn *ColumnByName(const QString &name) const;
    TGridColumn *ColumnByFieldName(const QString &fieldName) const;
    // Columns shown, in the order shown.
    QList<TGridColumn *> VisibleColumns() const;
    // The column whose header was pressed last.
    TGridColumn *PressedColumn() const { return m_pressed; }

    // Editing of the view as a whole (OptionsData.Editing).
    bool Editing() const { return m_editing; }
    void setEditing(bool editing);
    void setColumnAutoWidth(bool on);
    void ApplyBestFit();

    // Custom cell drawing: return true when the hook painted the cell itself.
    std::function<bool(QPainter *, const QStyleOptionViewItem &, const QModelIndex &, TGridColumn *)> OnCustomDrawCell;
    // Adjusts the look of a cell before it is drawn (row colours and the like).
    std::function<void(QStyleOptionViewItem &, const QModelIndex &, TGridColumn *)> OnGetCellStyle;

    // Presses a column header as the user would.
    void clickHeader(TGridColumn *column);

    // Called by columns and bands when they change.
    void columnChanged();
    virtual void layoutColumns();

    // Shown in an empty view; "traducaodevexpress.ini" may replace it (key scxGridNoDataInfoText).
    static QString NoDataInfoText();

    // Drops the whole text of a memo column's cell down under it; the pop-up while it is open, else null.
    void AbreMemo(const QModelIndex &index);
    QWidget *MemoAberto() const { return m_memo; }

signals:
    void columnHeaderClick(TGridColumn *column);
    void cellDblClick(TGridColumn *column);

protected:
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    virtual QList<TGridColumn *> orderedColumns() const;
    virtual bool columnShown(const TGridColumn *column) const { return column->Visible(); }
    void connectHeader();

    QList<TGridColumn *> m_columns;

private:
    friend class TGridViewModel;
    void followDataSet(int row);
    void currentMoved(const QModelIndex &current);
    QPointer<TQuery> m_dataSet;
    TGridViewModel *m_model;
    TCacheCelulas *m_cache;
    QPointer<TGridColumn> m_pressed;
    QPointer<QWidget> m_memo;
    QList<QMetaObject::Connection> m_connections;
    bool m_editing = true;
    bool m_syncing = false;
    bool m_layingOut = false;
};

// Table view with bands: captions over groups of columns; a hidden band hides its columns.
class TGridBandedTableView : public TGridTableView
{
    Q_OBJECT
public:
    explicit TGridBandedTableView(QWidget *parent = nullptr, const QString &name = QString());

    TGridBand *CreateBand(const QString &name = QString());
    int BandCount() const { return int(m_bands.size()); }
    TGridBand *Band(int index) const { return m_bands.value(index); }

protected:
    QList<TGridColumn *> orderedColumns() const override;
    bool columnShown(const TGridColumn *column) const override;

private:
    QList<TGridBand *> m_bands;
};

// Header of a banded view: band captions above the column captions.
class TBandedHeader : public TCabecalhoMedido
{
    Q_OBJECT
public:
    explicit TBandedHeader(TGridBandedTableView *view);
    QSize sizeHint() const override;
    // Band of each shown section: (caption, first visual index, last visual index).
    struct Span
    {
        QString caption;
        int first;
        int last;
    };
    QList<Span> spans() const;

protected:
    void paintEvent(QPaintEvent *event) override;
    void paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const override;

private:
    TGridBandedTableView *m_view;
};
