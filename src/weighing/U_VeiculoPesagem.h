#pragma once

#include <QString>
#include <QVariant>

class QWidget;
class TQuery;

// The vehicle and the gate entry of the weighing being edited (the current row of the list's weighing dataset),
// shared by the weighing detail screens.
namespace VeiculoPesagem {

enum class TResultadoPlaca { SemVeiculo, Ativo, Inativo };

// Looks the vehicle up by the plate and, when chosen, its state, both bound: the register's rows, else the plate's
// latest weighing. Active: TARA_VEICULO, and make, carrier and driver where the field is empty or not as loaded.
// None: TARA_VEICULO 0, the three cleared. Only inactive rows: told, the plate cleared, TARA_VEICULO 0.
TResultadoPlaca consultaPlaca(TQuery &pesagem);
// The search dialog over the free, open gate entries of the weighing's plate and company (plate, company and
// weighing bound); the chosen "Código", or null. A blank plate is refused.
QVariant pesquisaControleVeiculo(TQuery &pesagem, QWidget *parent);
// DESCRICAO_CONTROLE for the gate entry typed in the box (texto): cleared for none or "0"; an entry used by
// another weighing, exited or missing is refused, and the entry goes back to its value as loaded.
void descricaoControleVeiculo(TQuery &pesagem, const QString &texto);

} // namespace VeiculoPesagem
