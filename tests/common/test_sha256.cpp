#include "U_Sha256.h"

#include <QCryptographicHash>
#include <QRandomGenerator>
#include <gtest/gtest.h>

// The digest equals Qt's for every length around the block and padding boundaries, and a known vector.
TEST(Sha256, EqualsQtsForEveryPaddingCase)
{
    EXPECT_EQ(Sha256("abc").toHex(), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    QByteArray dados(1000003, Qt::Uninitialized);
    QRandomGenerator gerador(2026);
    for (char &c : dados)
        c = char(gerador.bounded(256));
    for (const qsizetype n : {0, 1, 55, 56, 57, 63, 64, 65, 119, 120, 127, 128, 129, 4096, 1000003}) {
        const QByteArrayView v(dados.constData(), n);
        EXPECT_EQ(Sha256(v).toHex(), QCryptographicHash::hash(v, QCryptographicHash::Sha256).toHex()) << n;
    }
}
