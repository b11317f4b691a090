#pragma once

#include <QStringList>

class TUpdateSQL;

// The weighing room's statements, each kept here once. Statements are lists of lines, as the
// queries hold them; parameters are named.
namespace PesagemSQL {

// The weighing dataset of the list screen. Parameters: SITUACAO ("P", "F", "C"), CODIGO_EMPRESA,
// DATA_INICIAL, DATA_FINAL (creation dates, inclusive), CATEGORIA_PESAGEM. Ends with the WHERE and
// ORDER BY markers and the default order.
QStringList listaPesagens();
// A value the list's statement makes for STATUS_VEICULO or PENDENTE_SAIDA, in the user's language (the server keeps
// making them in Portuguese for every other reader); any other text as it is.
QString textoValorLista(const QString &valor);
// DESCRICAO_CONTROLE as the screens show it: the server's label in the user's language.
QString textoDescricaoControle(const QString &valor);
// Narrows the list's statement to the plates containing BUSCA_PLACA, both with everything but letters and
// digits removed and in capitals ("rc-0001" finds "RC 0001"), or drops that condition (ativo false). Goes after
// the WHERE marker, kept when a filter follows it.
void filtrarPlaca(QStringList &sql, bool ativo);

// Insert, update and delete of a weighing, bound by the dataset's field names. Update and delete match the
// row's change stamp (XMIN) as loaded; insert and update return the new one.
void preencherAtualizacao(TUpdateSQL &upd);

// A row when the stored weighing ID_PESAGEM was written by the transaction whose id, cut to 32 bits as a row's
// XMIN keeps it, is XMIN (text).
QStringList pesagemGravadaPelaTransacao();
// The same for the item ID_PESAGEM_ITEM.
QStringList itemGravadoPelaTransacao();

// Items of one weighing (ID_PESAGEM) with DIFERENCA, DIVERGENTE and the change stamp XMIN, newest first.
QStringList itensPesagem();
void preencherAtualizacaoItens(TUpdateSQL &upd);

// Loaded weight per master load list of one weighing (ID_PESAGEM).
QStringList pesoCarregado();

// A row when an order of a load list of the weighing (ID_PESAGEM), or of a child of one, is invoiced.
QStringList romaneioFaturado();

// Cancels a weighing (ID_PESAGEM, USUARIO); run self-committing.
QStringList cancelarPesagem();
// Holds a weighing until the transaction ends.
QStringList travarPesagem();
// Removes the items of a weighing (ID_PESAGEM), in the transaction of its deletion.
QStringList excluirItensPesagem();
// Records the load divergence (DIFERENCA_PESO) on the weighing's load lists (ID_PESAGEM) and drops their
// release; run in the transaction of the weighing's save.
QStringList reiniciarDivergenciaRomaneio();

// Load lists of a weighing (ID_PESAGEM) in one row: ROMANEIO (their numbers), DIFERENCA_PESO and the
// latest release.
QStringList romaneiosPesagem();
// Holds the weighing's load lists and gives their stamp (CARIMBO), as romaneiosPesagem reads it.
QStringList travarRomaneiosPesagem();
// Product receptions and outbound invoices that used a weighing (ID_PESAGEM).
QStringList recepcoesPesagem();
QStringList notasSaidaPesagem();
// Another open weighing of a plate (PLACA) created in the last 15 days, other than ID_PESAGEM.
QStringList pesagemAberta();
// Holds, until the transaction ends, the plate (PLACA, without blanks and punctuation, in upper case) against
// other sessions checking or writing an open weighing of it.
QStringList bloquearPlaca();
// Orders of the weighing's load lists (ID_PESAGEM) with their shipped flag, not shipped first.
QStringList pedidosRomaneio();
// A free gate entry of the plate for the weighing (PLACA, CODIGO_EMPRESA, SEQUENCIAL_CONTROLE_VEICULO, ID_PESAGEM).
QStringList controleVeiculoLivre();
// Sender of the tare notification (USUARIO): the process's default first, then the user's addresses.
QStringList remetenteNotificacao();
// The tare notification row.
QStringList inserirNotificacao();

// The ticket of one weighing (ID_PESAGEM) with its category and the seals of its load lists (one row per
// load list, at least one).
QStringList ticket();

// Lookups and parameters of the list screen.
QStringList empresas();
QStringList categorias();
QStringList parametrosVenda(); // CODIGO_EMPRESA
QStringList parametrosPecuaria(); // CODIGO_EMPRESA
QStringList balancaPecuaria(); // codigo_empresa
QStringList funcionario(); // USERNAME
// A rights row of the connected user in a category (ID_CATEGORIA_PESAGEM).
QStringList permissaoCategoria();

// Display formats the list sets each time the weighing dataset opens: field -> picture.
QList<QPair<QString, QString>> formatosExibicao();

// Divergence release.
// Fleet-type limits of the vehicles of the weighing's load lists (ID_PESAGEM), only types with both limits.
QStringList pesoTipoFrota();
// Database user id (oid) of a login role (usuario).
QStringList codigoUsuario();
// Stamps the weighing's load lists (ID_PESAGEM) released by USUARIO with JUSTIFICATIVA.
QStringList liberarDivergenciaRomaneio();
// The connection as the server tells it (kavro.conexao_servidor), and the release of a weighing that the supervisor's
// own connection allows to it: the server signs the release with that supervisor.
QStringList sessaoConexao();
// The server's check of the weight chain: links checked, first broken link, its weighing, what differs.
QStringList verificarCadeia();
// A printing of a weighing's ticket, logged: its verification code and which printing it is; and the check of a code.
QStringList registrarImpressaoTicket();
QStringList verificarTicket();
QStringList autorizarLiberacao();
// Mail settings of a company (codigo_empresa).
QStringList configuracaoEmail();
// "PE" addresses of the superiors of an employee by user name (usuario).
QStringList destinatariosDivergencia();
// Expressions of the two release mail bodies, one line each, with named parameters.
QStringList modeloNotificacaoPeso(); // data, usuario, romaneio, diferenca, balancao, carregamento, justificativa
QStringList modeloNotificacaoTara(); // data, usuario, placa, tara_anterior, data_anterior, tara_atual,
                                     // diferenca, limite_maior, limite_menor, justificativa
// The statement that evaluates a body expression into the column CORPO.
QStringList corpoNotificacao(const QStringList &modelo);

// Weighing detail screen.
// Rights of the connected user in a category (ID_CATEGORIA_PESAGEM): typing, check weighing, reversal.
QStringList permissaoUsuarioCategoria();
// Flags of a category (id_categoria_pesagem): grain classification, control document, compared with the
// shipments, check weighings of the gross weight and of the tare.
QStringList flagsCategoria();
// One row of the capture log: ID_PESAGEM, PESO (BRUTO, TARA, BRUTO_CONFERENCIA, TARA_CONFERENCIA),
// OPERACAO (C capture, E reversal), VALOR, ORIGEM (BALANCA, ARQUIVO, DIGITADO), LEITURA, ESTAVEL, TERMINAL.
// The database user and the server time are the table's own.
QStringList inserirLogCaptura();
// The capture log of a weighing (ID_PESAGEM), oldest first.
QStringList logCapturaPesagem();

} // namespace PesagemSQL

namespace PesagemSQL {

// Vehicle, gate entry and items of the weighing detail screens.
// The vehicle of a plate (NUMERO_PLACA, without blanks, upper case): the register's rows, then the plate's latest
// weighing (ATIVO_INATIVO "A"), each with TARA_KG, MARCA, PROPRIETARIO, NOME_MOTORISTA and ATIVO_INATIVO. With
// comUF, both parts also match the state (UF_PLACA).
QStringList consultaPlaca(bool comUF);
// Free gate entries of a plate for the search dialog: PLACA_VEICULO, CODIGO_EMPRESA, ID_PESAGEM.
QStringList pesquisaControleVeiculo();
// DESCRICAO_CONTROLE of a free gate entry (SEQUENCIAL_CONTROLE_VEICULO) for the weighing (ID_PESAGEM).
QStringList descricaoControleVeiculo();
// One row of the capture log for an item (the row of inserirLogCaptura with ID_PESAGEM_ITEM).
QStringList inserirLogCapturaItem();

} // namespace PesagemSQL

namespace PesagemSQL {

} // namespace PesagemSQL
