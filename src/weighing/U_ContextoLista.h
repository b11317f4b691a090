#pragma once

#include <QStringList>

class TQuery;
struct TParametrizacaoPeriferico;

// What the weighing list hands its detail screens, and all they use of it: the dataset they edit, the list's
// current category, parameter queries and peripheral settings, the loaded-weight statement, the load difference
// they leave for the save and the tab the list shows when they close.
class TContextoLista
{
public:
    virtual TQuery &pesagens() const = 0;
    virtual const TQuery &categoria() const = 0;
    virtual const TQuery &parametrosVenda() const = 0;
    // reopened by the detail screen for its weighing, and for the user who logs in to release a divergence
    virtual TQuery &pesoTipoFrota() const = 0;
    virtual TQuery &funcionario() const = 0;
    virtual const TParametrizacaoPeriferico &periferico() const = 0;
    // A weighing's loaded weight, bound by ID_PESAGEM.
    virtual QStringList sqlPesoCarregado() const = 0;
    // The last load difference of a detail screen: what the save writes to the weighing's load lists.
    virtual void defineDiferencaPeso(double diferenca) = 0;
    // The tab the list shows, and reloads, when the detail screen returns: 0 pending, 1 closed.
    virtual void escolheAba(int aba) = 0;

protected:
    ~TContextoLista() = default;
};
