/*
 * Computes the SHA-256 of a byte view with the processor's SHA instructions on x86-64 builds by
 * GCC or Clang, and with QCryptographicHash otherwise. Sha256 asks the processor once and picks
 * the path; both give the same 32 raw bytes. On the instruction path, porInstrucoes runs blocos
 * over the whole 64-byte blocks, then pads what is left and runs it again on the same state, so
 * the order of those two calls matters.
 */
#include "U_Sha256.h"

#include <QCryptographicHash>
#include <QtEndian>
#include <cstring>

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__))
#include <immintrin.h>
#define BALANCAO_SHA_NI 1
#endif

namespace {

#ifdef BALANCAO_SHA_NI

alignas(16) constexpr quint32 K[64] = {
    0x428a2f98, 0x71374491, 0xb5c0fbcf, 0xe9b5dba5, 0x3956c25b, 0x59f111f1, 0x923f82a4, 0xab1c5ed5,
    0xd807aa98, 0x12835b01, 0x243185be, 0x550c7dc3, 0x72be5d74, 0x80deb1fe, 0x9bdc06a7, 0xc19bf174,
    0xe49b69c1, 0xefbe4786, 0x0fc19dc6, 0x240ca1cc, 0x2de92c6f, 0x4a7484aa, 0x5cb0a9dc, 0x76f988da,
    0x983e5152, 0xa831c66d, 0xb00327c8, 0xbf597fc7, 0xc6e00bf3, 0xd5a79147, 0x06ca6351, 0x14292967,
    0x27b70a85, 0x2e1b2138, 0x4d2c6dfc, 0x53380d13, 0x650a7354, 0x766a0abb, 0x81c2c92e, 0x92722c85,
    0xa2bfe8a1, 0xa81a664b, 0xc24b8b70, 0xc76c51a3, 0xd192e819, 0xd6990624, 0xf40e3585, 0x106aa070,
    0x19a4c116, 0x1e376c08, 0x2748774c, 0x34b0bcb5, 0x391c0cb3, 0x4ed8aa4a, 0x5b9cca4f, 0x682e6ff3,
    0x748f82ee, 0x78a5636f, 0x84c87814, 0x8cc70208, 0x90befffa, 0xa4506ceb, 0xbef9a3f7, 0xc67178f2,
};

// The compression of whole 64-byte blocks into the state (a..h), four rounds per step.
__attribute__((target("sha,sse4.1,ssse3"))) void blocos(quint32 estado[8], const uchar *dados, qsizetype n)
{
    // Reverses the bytes inside each 32-bit word: SHA-256 reads the message as big-endian words,
    // while the processor loads them little-endian.
    const __m128i ordem = _mm_set_epi64x(0x0c0d0e0f08090a0bULL, 0x0405060700010203ULL);
    __m128i tmp = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(estado)), 0xB1); // CDAB
    __m128i estado1 = _mm_shuffle_epi32(_mm_loadu_si128(reinterpret_cast<const __m128i *>(estado + 4)), 0x1B); // EFGH
    __m128i estado0 = _mm_alignr_epi8(tmp, estado1, 8); // ABEF
    estado1 = _mm_blend_epi16(estado1, tmp, 0xF0); // CDGH
    for (; n > 0; --n, dados += 64) {
        // The state from before the block is added back after the 64 rounds, which chains each
        // block to the one before it.
        const __m128i abef = estado0, cdgh = estado1;
        __m128i w[4];
        for (int i = 0; i < 16; ++i) {
            __m128i &wi = w[i % 4];
            if (i < 4) {
                wi = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i *>(dados + 16 * i)), ordem);
            } else {
                // w[t] = s1(w[t-2]) + w[t-7] + s0(w[t-15]) + w[t-16], four at a time
                const __m128i &w1 = w[(i - 1) % 4], &w2 = w[(i - 2) % 4], &w3 = w[(i - 3) % 4];
                // wi still holds w[t-16..t-13] at this point, so the four vectors work as a ring
                // and the oldest words are overwritten only after their last use.
                wi = _mm_sha256msg2_epu32(_mm_add_epi32(_mm_sha256msg1_epu32(wi, w3), _mm_alignr_epi8(w1, w2, 4)), w1);
            }
            __m128i msg = _mm_add_epi32(wi, _mm_load_si128(reinterpret_cast<const __m128i *>(K + 4 * i)));
            // Each instruction does two rounds and returns the new ABEF, while the old ABEF
            // becomes the new CDGH. The two variables therefore swap roles here and swap back in
            // the second call, which takes the upper two words of msg.
            estado1 = _mm_sha256rnds2_epu32(estado1, estado0, msg);
            msg = _mm_shuffle_epi32(msg, 0x0E);
            estado0 = _mm_sha256rnds2_epu32(estado0, estado1, msg);
        }
        estado0 = _mm_add_epi32(estado0, abef);
        estado1 = _mm_add_epi32(estado1, cdgh);
    }
    tmp = _mm_shuffle_epi32(estado0, 0x1B); // FEBA
    estado1 = _mm_shuffle_epi32(estado1, 0xB1); // DCHG
    _mm_storeu_si128(reinterpret_cast<__m128i *>(estado), _mm_blend_epi16(tmp, estado1, 0xF0)); // DCBA
    _mm_storeu_si128(reinterpret_cast<__m128i *>(estado + 4), _mm_alignr_epi8(estado1, tmp, 8)); // HGFE
}

QByteArray porInstrucoes(QByteArrayView dados)
{
    quint32 estado[8] = {
        0x6a09e667, 0xbb67ae85, 0x3c6ef372, 0xa54ff53a, 0x510e527f, 0x9b05688c, 0x1f83d9ab, 0x5be0cd19};
    const auto *p = reinterpret_cast<const uchar *>(dados.data());
    const qsizetype inteiros = dados.size() / 64;
    blocos(estado, p, inteiros);
    // the rest, a 1 bit, zeros and the length in bits: one or two blocks
    uchar fim[128] = {};
    const qsizetype resto = dados.size() - inteiros * 64;
    // An empty view may carry a null pointer, which memcpy must not be given.
    if (resto > 0)
        std::memcpy(fim, p + inteiros * 64, size_t(resto));
    fim[resto] = 0x80;
    // The 0x80 byte and the 8-byte length need 9 bytes: a rest of 55 fits one block (55 + 9 = 64),
    // a rest of 56 takes two.
    const qsizetype total = resto + 9 <= 64 ? 64 : 128;
    qToBigEndian(quint64(dados.size()) * 8, fim + total - 8);
    blocos(estado, fim, total / 64);
    QByteArray out(32, Qt::Uninitialized);
    for (int i = 0; i < 8; ++i)
        qToBigEndian(estado[i], out.data() + 4 * i);
    return out;
}

#endif

} // namespace

QByteArray Sha256(QByteArrayView dados)
{
#ifdef BALANCAO_SHA_NI
    static const bool instrucoes = __builtin_cpu_supports("sha") && __builtin_cpu_supports("sse4.1");
    if (instrucoes)
        return porInstrucoes(dados);
#endif
    return QCryptographicHash::hash(dados, QCryptographicHash::Sha256);
}
