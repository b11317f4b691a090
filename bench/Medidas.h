#pragma once

// The figures the benchmarks print: medians, their spread and the machine's load.
#include <QFile>
#include <QString>
#include <algorithm>
#include <vector>

namespace medidas {

inline double mediana(std::vector<double> v)
{
    if (v.empty())
        return 0;
    std::sort(v.begin(), v.end());
    return (v[(v.size() - 1) / 2] + v[v.size() / 2]) / 2;
}

// The lowest and the highest figure, as "a–b" with `casas` decimals.
inline QString faixa(std::vector<double> v, int casas = 2)
{
    if (v.empty())
        return QString();
    const auto [menor, maior] = std::minmax_element(v.begin(), v.end());
    return QStringLiteral("%1–%2").arg(*menor, 0, 'f', casas).arg(*maior, 0, 'f', casas);
}

// The load average over 1, 5 and 15 minutes.
inline QString carga()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll()).section(QLatin1Char(' '), 0, 2) : QString();
}

} // namespace medidas
