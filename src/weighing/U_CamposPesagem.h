#pragma once

#include <QString>
#include <QStringList>

// The fields of the weighing dataset (the list's rows, the detail screens' record) as its statement names them.
// Every use in the module goes through these names, so a mistyped one does not compile.
#define CAMPOS_PESAGEM(X)                                                                                              \
    X(Numero, "Número Pesagem")                                                                                        \
    X(Placa, "Placa")                                                                                                  \
    X(UfPlaca, "UF Placa")                                                                                             \
    X(PesoBruto, "Peso Bruto (Kg)")                                                                                    \
    X(DataPesoBruto, "Data Peso Bruto")                                                                                \
    X(HorarioPeso, "Horário Peso")                                                                                     \
    X(TaraColuna, "TARA")                                                                                              \
    X(Tara, "Tara (Kg)")                                                                                               \
    X(DataTara, "Data Tara")                                                                                           \
    X(HorarioTara, "Horário Tara")                                                                                     \
    X(Liquido, "Líquido (Kg)")                                                                                         \
    X(IdCategoriaPesagem, "ID_CATEGORIA_PESAGEM")                                                                      \
    X(DataCriacao, "DATA_CRIACAO")                                                                                     \
    X(Observacao, "OBSERVACAO")                                                                                        \
    X(CodigoEmpresa, "CODIGO_EMPRESA")                                                                                 \
    X(Usuario, "Usuário")                                                                                              \
    X(Transportadora, "TRANSPORTADORA")                                                                                \
    X(MarcaCaminhao, "MARCA_CAMINHAO")                                                                                 \
    X(Motorista, "MOTORISTA")                                                                                          \
    X(Identidade, "IDENTIDADE")                                                                                        \
    X(DiferencaPesoTara, "DIFERENCA_PESO_TARA")                                                                        \
    X(UsuarioDivergenciaTara, "USUARIO_DIVERGENCIA_TARA")                                                              \
    X(JustificativaDivergenciaTara, "JUSTIFICATIVA_DIVERGENCIA_TARA")                                                  \
    X(NumeroContainer, "NUMERO_CONTAINER")                                                                             \
    X(PlacaContainer, "PLACA_CONTAINER")                                                                               \
    X(UfPlacaContainer, "UF_PLACA_CONTAINER")                                                                          \
    X(Umidade, "UMIDADE")                                                                                              \
    X(ArdAvar, "ARD_AVAR")                                                                                             \
    X(Impureza, "IMPUREZA")                                                                                            \
    X(Esverdeado, "ESVERDEADO")                                                                                        \
    X(DocumentoControle, "DOCUMENTO_CONTROLE")                                                                         \
    X(JustificativaTara, "JUSTIFICATIVA_TARA")                                                                         \
    X(PesoBrutoConferencia, "PESO_BRUTO_CONFERENCIA")                                                                  \
    X(PesoTaraConferencia, "PESO_TARA_CONFERENCIA")                                                                    \
    X(DataConferenciaBruto, "DATA_CONFERENCIA_BRUTO")                                                                  \
    X(DataConferenciaTara, "DATA_CONFERENCIA_TARA")                                                                    \
    X(UsuarioConferenciaBruto, "USUARIO_CONFERENCIA_BRUTO")                                                            \
    X(UsuarioConferenciaTara, "USUARIO_CONFERENCIA_TARA")                                                              \
    X(ObservacaoConferencia, "OBSERVACAO_CONFERENCIA")                                                                 \
    X(SequencialControleVeiculo, "SEQUENCIAL_CONTROLE_VEICULO")                                                        \
    X(PesoBrutoParcial, "Peso Bruto Parcial (Kg)")                                                                     \
    X(DataPesoBrutoParcial, "Data Peso Bruto Parcial")                                                                 \
    X(HorarioPesoParcial, "Horário Peso Parcial")                                                                      \
    X(LocalPesagemParcial, "LOCAL_PESAGEM_PARCIAL")                                                                    \
    X(LocalPesagemFinal, "LOCAL_PESAGEM_FINAL")                                                                        \
    X(DataEncerramentoManual, "DATA_ENCERRAMENTO_MANUAL")                                                              \
    X(UsuarioEncerramentoManual, "USUARIO_ENCERRAMENTO_MANUAL")                                                        \
    X(Cancelado, "CANCELADO")                                                                                          \
    X(UsuarioCancelamento, "USUARIO_CANCELAMENTO")                                                                     \
    X(DataCancelamento, "DATA_CANCELAMENTO")                                                                           \
    X(UsuarioAlteracao, "USUARIO_ALTERACAO")                                                                           \
    X(DataAlteracao, "DATA_ALTERACAO")                                                                                 \
    X(Xmin, "XMIN")                                                                                                    \
    X(CategoriaPesagem, "Categoria Pesagem")                                                                           \
    X(ConfereFaturamento, "CONFERE_FATURAMENTO")                                                                       \
    X(PesagemLocalEmbarque, "PESAGEM_LOCAL_EMBARQUE")                                                                  \
    X(Situacao, "SITUACAO")                                                                                            \
    X(TaraVeiculo, "TARA_VEICULO")                                                                                     \
    X(CapacidadeCarga, "CAPACIDADE_CARGA")                                                                             \
    X(DiferencaTara, "DIFERENCA_TARA")                                                                                 \
    X(ExisteDivergencia, "EXISTE_DIVERGENCIA")                                                                         \
    X(PendenteSaida, "PENDENTE_SAIDA")                                                                                 \
    X(DataSaidaControle, "DATA_SAIDA_CONTROLE")                                                                        \
    X(DataEntradaControle, "DATA_ENTRADA_CONTROLE")                                                                    \
    X(DataChegadaControle, "DATA_CHEGADA_CONTROLE")                                                                    \
    X(MotoristaControle, "MOTORISTA_CONTROLE")                                                                         \
    X(DescricaoControle, "DESCRICAO_CONTROLE")                                                                         \
    X(StatusVeiculo, "STATUS_VEICULO")                                                                                 \
    X(PesoCarregado, "PESO_CARREGADO")                                                                                 \
    X(DiferencaCarga, "DIFERENCA_CARGA")

namespace campos {

// Turns an entry into a definition: X(Placa, "Placa") becomes inline const QString Placa =
// QStringLiteral("Placa"); and so on. The semicolon belongs to the macro because the entries of
// the list follow each other without a separator. With inline, the files that include this header
// share one object per name, so defining the constants in a header gives no duplicate symbols at
// link time. QStringLiteral accepts only a literal, so an entry's text cannot be a variable or an
// expression, and its accented letters depend on the source being read in the right encoding.
#define CAMPOS_PESAGEM_NOME(nome, texto) inline const QString nome = QStringLiteral(texto);
CAMPOS_PESAGEM(CAMPOS_PESAGEM_NOME)
#undef CAMPOS_PESAGEM_NOME

// Every name above, in order.
inline QStringList todos()
{
// This time an entry gives just its identifier and a comma, and the text is ignored. The list is
// thus built from the constants above and cannot disagree with them. The comma left after the last
// entry is allowed in a braced list, so the last one needs no special form.
#define CAMPOS_PESAGEM_ITEM(nome, texto) nome,
    // Each call builds a new list, whose strings share their data with the constants until one is
    // changed, so a caller may sort or edit its copy without touching the names. Positions follow
    // the macro: index 0 is "Número Pesagem", index 1 is "Placa" and index 2 is "UF Placa". An
    // entry inserted after Placa would move "UF Placa" to index 3 and shift those behind it, so
    // code that keeps a position instead of a name has to be adjusted with the list.
    return {CAMPOS_PESAGEM(CAMPOS_PESAGEM_ITEM)};
#undef CAMPOS_PESAGEM_ITEM
}

} // namespace campos
