#pragma once

#include "TDatabase.h"

#include <QApplication>
#include <QJsonObject>
#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

// Runs action on the next modal screen that opens, while the caller waits in its modal loop.
// Schedule it before the call that shows the screen.
void QuandoModal(std::function<void(QWidget *modal)> action, int timeoutMs = 10000);

// Types into a box as the user does, its text replaced, and leaves it with Tab: the box writes its field and runs
// its exit handler (a refused exit keeps the focus in the box).
void DigitaESai(QWidget *caixa, const QString &texto);
// Leaves a box with Tab, as the user does.
void SaiDaCaixa(QWidget *caixa);

// The first sheet of an .xls or .xlsx file as tests/framework/le_planilha.py reads it (python3-xlrd): "rows" of
// [type, value] cells, "formats" of number format codes, "merged" ranges.
QJsonObject LePlanilha(const QString &file);

// A named child of a screen (fails the test when missing).
template<class T>
T *Filho(const QObject *parent, const QString &name)
{
    T *child = parent->findChild<T *>(name);
    if (!child)
        throw std::runtime_error("no child " + name.toStdString());
    return child;
}

// The connection "Data_Base" to the test program's copy of the database, as the owner of the schemas.
// The user restriction functions answer from this session's settings (see restricoes).
class TBancoTeste
{
public:
    // The owner's connection to the test database, or to url.
    explicit TBancoTeste(const QString &url = {});
    ~TBancoTeste();
    TDatabase &db() { return *m_db; }
    // The user's restrictions as the session functions will report them.
    void restricoes(bool noInsert, bool noUpdate, bool noDelete);
    // Runs statements on this connection (outside any transaction of the test).
    void exec(const QString &sql);
    // First column of the first row.
    QString scalar(const QString &sql);

private:
    std::unique_ptr<TDatabase> m_db;
};
