/*
 * Shows a notice while the database reports that it is reconnecting. One connection to its
 * Reconectando signal does it all: true builds or reuses the label, false deletes it.
 */
#include "U_AvisoReconexao.h"

#include "TDatabase.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QWidget>

void TAvisoReconexao::instala(TDatabase &db)
{
    QObject::connect(&db, &TDatabase::Reconectando, &db, [](bool emCurso) {
        // Shared by all databases installed here; the QPointer turns null once the label is
        // deleted, so the next notice builds a new one.
        static QPointer<QLabel> aviso;
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return;
        if (!emCurso) {
            delete aviso;
            return;
        }
        if (!aviso) {
            aviso = new QLabel;
            aviso->setObjectName(QStringLiteral("avisoReconexao"));
            aviso->setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            aviso->setAttribute(Qt::WA_ShowWithoutActivating);
            aviso->setMargin(16);
            aviso->setStyleSheet(QStringLiteral("QLabel { background: #fff3c4; border: 1px solid #b08800; }"));
        }
        aviso->setText(texto());
        aviso->adjustSize();
        const QWidget *janela = QApplication::activeWindow();
        const QRect area = janela ? janela->frameGeometry() : QApplication::primaryScreen()->availableGeometry();
        // Needs the size set by adjustSize above to put the label's centre on the area's centre.
        aviso->move(area.center() - aviso->rect().center());
        aviso->show();
    });
}
