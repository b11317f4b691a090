/*
 * Hands out typed values from a raw byte buffer by moving one shared position forward, so the
 * order of calls decides which bytes feed which setting. Past the end, numbers read as 0 and texts
 * come out empty.
 */
#pragma once

#include <QString>
#include <algorithm>
#include <cstddef>
#include <cstdint>

// Reads a fuzzer's input: settings first, then length-prefixed pieces of Latin-1 text.
class Entrada
{
public:
    Entrada(const uint8_t *dados, size_t tamanho)
        : m_dados(dados)
        , m_tamanho(tamanho)
    {
    }
    bool vazia() const { return m_pos >= m_tamanho; }
    uint8_t byte() { return m_pos < m_tamanho ? m_dados[m_pos++] : 0; }
    int pequeno() { return int(int8_t(byte())); } // -128..127
    int16_t palavra() { return int16_t(uint16_t(byte()) | uint16_t(byte()) << 8); }
    QString texto(size_t n)
    {
        // Cut to what is left: asking for 255 with 3 bytes remaining takes 3.
        n = std::min(n, m_tamanho - std::min(m_pos, m_tamanho));
        const QString t = QString::fromLatin1(reinterpret_cast<const char *>(m_dados + m_pos), qsizetype(n));
        m_pos += n;
        return t;
    }
    QString pedaco() { return texto(byte()); }

private:
    const uint8_t *m_dados;
    size_t m_tamanho;
    size_t m_pos = 0;
};
