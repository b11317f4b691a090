#pragma once

#include <QLineEdit>
#include <functional>

// Numeric edit box: shows its value formatted (thousands separators, fixed decimals) while not focused and
// the plain fixed-point text while typing; accepts digits, one decimal separator and a sign toggle.
class TNumEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit TNumEdit(QWidget *parent = nullptr, const QString &name = QString());

    double Value() const;
    void setValue(double value);
    int Decimals() const { return m_decimals; }
    void setDecimals(int decimals);
    Qt::Alignment Alignment() const { return m_alignment; }
    void setAlignment(Qt::Alignment alignment);
    bool ShowSeparator() const { return m_showSeparator; }
    void setShowSeparator(bool on);
    // Both 0: no range.
    double MinValue = 0;
    double MaxValue = 0;
    // Called on leaving with a value out of range (a beep when not set).
    std::function<void(QObject *sender)> OnOutOfRange;

    // The text painted while the box has no focus.
    QString TextoFormatado() const;
    // Beeps given so far (refused keys, out of range).
    int Bipes() const { return m_bipes; }

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void bipe();
    QChar separador() const;
    bool foraDaFaixa() const;
    int m_decimals = 2;
    Qt::Alignment m_alignment = Qt::AlignRight;
    bool m_showSeparator = true;
    int m_bipes = 0;
};
