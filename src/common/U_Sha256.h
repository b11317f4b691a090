#pragma once

#include <QByteArray>
#include <QByteArrayView>

// SHA-256 of some bytes: by the processor's SHA instructions where it has them, by Qt otherwise.
QByteArray Sha256(QByteArrayView dados);
