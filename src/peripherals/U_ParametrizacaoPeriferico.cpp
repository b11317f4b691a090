/*
 * Loads a workstation's peripheral settings from the database into one TParametrizacaoPeriferico.
 * The query joins the terminal (P) with one of its scale items (PBI) and that item's scale (B),
 * and settles most fallbacks between them in SQL with COALESCE. The small helpers then turn each
 * column of the first row into upper-case text, a port name, a number or a flag. A terminal
 * without a matching row gives back a record whose Parametrizado was never set here, so callers
 * have to look at that member first.
 */
#include "U_ParametrizacaoPeriferico.h"

#include "TQuery.h"

#include <QLocale>
#include <climits>
#include <cmath>

namespace {

// Columns of the scale item that fall back to the terminal's column of the same name.
QString itemOuTerminal(const QString &coluna)
{
    // One arg call fills all three markers: "PORTA" gives "COALESCE(PBI.PORTA, P.PORTA) PORTA,".
    // Only NULL falls back, so a 0 stored in the item wins over the terminal's value. The trailing
    // comma means another column has to follow.
    return QStringLiteral("       COALESCE(PBI.%1, P.%1) %1,").arg(coluna);
}

QString texto(const TQuery &q, const QString &campo)
{
    return q.FieldByName(campo).AsString();
}

QString maiusculo(const TQuery &q, const QString &campo)
{
    // Upper-cases by the rules of the system's locale, not by QString's locale-independent ones.
    return QLocale::system().toUpper(texto(q, campo));
}

// Port names keep their spelling where the platform's device names are case-sensitive.
QString nomePorta(const TQuery &q, const QString &campo)
{
#ifdef Q_OS_WIN
    // "com3" becomes "COM3".
    return maiusculo(q, campo);
#else
    // "/dev/ttyS0" has to stay as it is, since "/DEV/TTYS0" would name another file.
    return texto(q, campo);
#endif
}

double numero(const TQuery &q, const QString &campo)
{
    return q.FieldByName(campo).AsFloat();
}

// Whole numbers drop any fraction.
int inteiro(const TQuery &q, const QString &campo)
{
    // Truncates towards zero: 2.9 gives 2 and -2.9 gives -2.
    const double v = std::trunc(numero(q, campo));
    // Checked before the cast, because converting an out-of-range double to int is undefined. The
    // negated form also sends NaN to 0. Both limits are excluded, so 2147483647 itself gives 0 as
    // well.
    if (!(v > INT_MIN && v < INT_MAX))
        return 0;
    return int(v);
}

bool sinalizador(const TQuery &q, const QString &campo)
{
    // Only 1 counts as set; 0, 2 and -1 are all false, while 1.5 is true because the fraction is
    // dropped first.
    return inteiro(q, campo) == 1;
}

} // namespace

// Pass itemBalanca 0 for the terminal's default item, or an item's id for that item alone. The
// statement is built in pieces whose order matters only for the commas; the fields are read by
// name afterwards, so a column's alias and the name used to read it have to stay the same.
TParametrizacaoPeriferico carregarParametrizacaoPeriferico(int codigoEmpresa, const QString &estacao, int itemBalanca)
{
    TParametrizacaoPeriferico r;

    TQuery q;
    QStringList &sql = q.SQL();
    // The model name comes from the scale's own record, or from the terminal's BALANCA column when
    // no scale is joined. ROTINA has no terminal column to fall back on and becomes 'G' instead.
    sql << QStringLiteral("SELECT /*ROTINASBALANCA*/") << itemOuTerminal(QStringLiteral("ARMAZENA_BUFFER"))
        << QStringLiteral("       COALESCE(B.NOME_MODELO_BALANCA, P.BALANCA) NOME_MODELO_BALANCA,")
        << QStringLiteral("       COALESCE(B.ROTINA, 'G') ROTINA,");
    // These settings may be overridden per item; a column added here needs to exist in both the
    // item and the terminal tables.
    for (const char *coluna : {"PORTA",
                               "SLEEP",
                               "CARACTER_ESTAB",
                               "CARACTER_ZERADA",
                               "MASCARA_STRING_PESO",
                               "UTILIZA_ESTABILIZACAO_BALANCA"})
        sql << itemOuTerminal(QLatin1String(coluna));
    // UTILIZA_ESTABILIZACAO_BALANCAO differs by one letter from the last column of the loop above
    // and is a separate setting, taken from the terminal alone. TAMANHO_BUFFER belongs to the item
    // and is 0 when the item has none.
    sql << QStringLiteral("       P.UTILIZA_ESTABILIZACAO_BALANCAO,")
        << QStringLiteral("       COALESCE(PBI.TAMANHO_BUFFER,0) TAMANHO_BUFFER,");
    for (const char *coluna : {"TAMANHO_STRING",
                               "NUMERO_DECIMAIS",
                               "INICIO_STRING",
                               "FIM_STRING",
                               "POSICOES_PESO",
                               "POSICOES_ESTAB",
                               "QUANTIDADE_VERIFICACAO_PESO",
                               "VARIACAO_VERIFICACAO_PESO",
                               "BITS_SEGUNDOS",
                               "BITS_DADOS",
                               "BITS_PARADA",
                               "PARIDADE",
                               "CONTROLE_FLUXO",
                               "INTERVALO_PESO"})
        sql << itemOuTerminal(QLatin1String(coluna));
    // From here on, P columns hold for the whole terminal whichever item is chosen.
    // FORMA_ENVIO_PESO and the two SEQ_PESAGEM columns fall back from the item to the scale's
    // record, not to the terminal. Plain PBI columns have no fallback and are NULL without an
    // item. The last column carries no comma because FROM follows. The LEFT JOINs keep the
    // terminal's row when it has no item, or when its item has no scale.
    sql << QStringLiteral("       P.CASAS_DECIMAIS_ARREDONDA_PESO,")
        << QStringLiteral("       P.PORTA_LEITOR, P.TIPO_LEITOR, P.STRING_INICIO_LEITOR, P.STRING_FIM_LEITOR,")
        << QStringLiteral("       P.BITS_SEGUNDOS_LEITOR, P.BITS_DADOS_LEITOR, P.BITS_PARADA_LEITOR,")
        << QStringLiteral("       P.PARIDADE_LEITOR, P.CONTROLE_FLUXO_LEITOR, P.ENVIAR_FEEDBACK_LEITOR_SERIAL,")
        << QStringLiteral("       COALESCE(PBI.FORMA_ENVIO_PESO,B.FORMA_ENVIO_PESO) FORMA_ENVIO_PESO,")
        << QStringLiteral("       COALESCE(PBI.POSICAO_INICIO_SEQ_PESAGEM,B.POSICAO_INICIO_SEQ_PESAGEM) "
                          "POSICAO_INICIO_SEQ_PESAGEM,")
        << QStringLiteral("       COALESCE(PBI.TAMANHO_SEQ_PESAGEM,B.TAMANHO_SEQ_PESAGEM) TAMANHO_SEQ_PESAGEM,")
        << QStringLiteral("       P.ATIVA_LEITOR_2, P.PORTA_LEITOR_2, P.TIPO_LEITOR_2, P.STRING_INICIO_LEITOR_2,")
        << QStringLiteral("       P.STRING_FIM_LEITOR_2, P.BITS_SEGUNDOS_LEITOR_2, P.BITS_DADOS_LEITOR_2,")
        << QStringLiteral("       P.BITS_PARADA_LEITOR_2, P.PARIDADE_LEITOR_2, P.CONTROLE_FLUXO_LEITOR_2,")
        << QStringLiteral("       P.ENV_FEEDBACK_LEITOR_SERIAL_2, P.TAMANHO_STRING_LEITOR_2,")
        << QStringLiteral(
               "       P.PORTA_LEITOR_PH, P.TIPO_LEITOR_PH, P.BITS_SEGUNDOS_LEITOR_PH, P.BITS_DADOS_LEITOR_PH,")
        << QStringLiteral("       P.BITS_PARADA_LEITOR_PH, P.PARIDADE_LEITOR_PH, P.CONTROLE_FLUXO_LEITOR_PH,")
        << QStringLiteral("       P.UTILIZA_LEITOR_PH, P.STRING_INICIO_LEITOR_PH, P.STRING_FIM_LEITOR_PH,")
        << QStringLiteral("       P.TAMANHO_STRING_LEITOR_PH, P.TAMANHO_MEDICAO_PH, P.POSICAO_INICIO_MEDICAO_PH,")
        << QStringLiteral("       P.NUMERO_DECIMAIS_MEDICAO_PH,")
        << QStringLiteral("       P.USA_SPOOL_IMPRESSAO_ETIQUETA, P.TERMINAL_SEM_PORTA_SERIAL, P.UTILIZA_RFID,")
        << QStringLiteral("       P.EQUIP_CLAS_UTILIZA, P.EQUIP_CLAS_CONFIRMACAO_AUTO, P.EQUIP_CLAS_CARC_INI_STR,")
        << QStringLiteral("       P.EQUIP_CLAS_CARC_FIM_STR, P.EQUIP_CLAS_PORTA, P.EQUIP_CLAS_BITS_SEGUNDOS,")
        << QStringLiteral("       P.EQUIP_CLAS_BITS_DADOS, P.EQUIP_CLAS_BITS_PARADA, P.EQUIP_CLAS_PARIDADE,")
        << QStringLiteral(
               "       P.EQUIP_CLAS_CONTROLE_FLUXO, P.EQUIP_CLAS_INICIO_TOUCINHO, P.EQUIP_CLAS_TAMANHO_TOUCINHO,")
        << QStringLiteral("       P.EQUIP_CLAS_INICIO_LOMBO, P.EQUIP_CLAS_TAMANHO_LOMBO, P.EQUIP_CLAS_INICIO_PCM,")
        << QStringLiteral("       P.EQUIP_CLAS_TAMANHO_PCM,")
        << QStringLiteral(
               "       PBI.COMANDO_LEITURA_BALANCA, PBI.PROTOCOLO_CAPTURA_PESO, P.TROCAR_PROD_BALANCA_ZERADA,")
        << QStringLiteral("       P.PORTA_IMPRESSORA_1, P.PORTA_IMPRESSORA_2, P.IMPRESSORA_TICKET,")
        << QStringLiteral("       PBI.COMUNICACAO, PBI.IP, PBI.IP_PORTA, P.TERMINAL_DIF, PBI.DETECTAR_PORTA_SERIAL,")
        << QStringLiteral("       PBI.ID_PARAMETRO_BALANCA_ITEM, P.ID_PARAMETRO_BALANCA")
        << QStringLiteral("  FROM KAVRO_PCP.PARAMETRO_BALANCA P")
        << QStringLiteral(
               "  LEFT JOIN KAVRO_PCP.PARAMETRO_BALANCA_ITEM PBI ON P.ID_PARAMETRO_BALANCA = PBI.ID_PARAMETRO_BALANCA")
        << QStringLiteral("  LEFT JOIN KAVRO_PCP.BALANCA B ON PBI.ID_BALANCA = B.ID_BALANCA")
        << QStringLiteral(" WHERE P.ESTACAO                  = :NOME_ESTACAO")
        << QStringLiteral("   AND P.CODIGO_EMPRESA           = :CODIGO_EMPRESA");
    // Asking for an id needs an item of this very terminal; another terminal's id gives no row. In
    // the default case a missing item makes PADRAO NULL, which counts as 1 and keeps the
    // terminal's row; an item with a NULL PADRAO counts as default too, while a terminal whose
    // items all have PADRAO 0 gives no row. The comparison of ITEM_BALANCA with itself is true for
    // the bound 0 and keeps the parameter in both forms of the statement, so the binding below
    // needs no branch.
    if (itemBalanca != 0) {
        sql << QStringLiteral(" AND PBI.ID_PARAMETRO_BALANCA_ITEM = :ITEM_BALANCA");
    } else {
        // The default item, or the terminal alone when it has no items.
        sql << QStringLiteral(" AND COALESCE(PBI.PADRAO,1)            = 1")
            << QStringLiteral(" AND :ITEM_BALANCA = :ITEM_BALANCA");
    }
    q.ParamByName(QStringLiteral("NOME_ESTACAO")).setAsString(estacao);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA")).setAsInteger(codigoEmpresa);
    q.ParamByName(QStringLiteral("ITEM_BALANCA")).setAsInteger(itemBalanca);
    q.Open();
    // Leaves before Parametrizado is set, which is how a caller tells an unknown station from one
    // with blank settings.
    if (q.IsEmpty())
        return r;

    // Only the first row is read, and the statement has no ORDER BY, so which item is used is not
    // defined if several are marked as default.
    r.Parametrizado = true;
    r.ArmazenaBuffer = sinalizador(q, QStringLiteral("ARMAZENA_BUFFER"));
    r.Balanca = maiusculo(q, QStringLiteral("NOME_MODELO_BALANCA"));
    r.TipoRotinaBalanca = maiusculo(q, QStringLiteral("ROTINA"));
    r.PortaComunicacao = nomePorta(q, QStringLiteral("PORTA"));
    r.TempoEspera = inteiro(q, QStringLiteral("SLEEP"));
    // Only the first character is kept; an empty text stays empty. CaracterOsc is filled from
    // CARACTER_ZERADA, despite the different names.
    r.CaracterEstab = texto(q, QStringLiteral("CARACTER_ESTAB")).left(1);
    r.CaracterOsc = texto(q, QStringLiteral("CARACTER_ZERADA")).left(1);
    r.MascaraStringPeso = texto(q, QStringLiteral("MASCARA_STRING_PESO"));
    // Both are kept as numbers, not flags, so values other than 0 and 1 reach the caller.
    r.UtilizaEstabilizacaoBalanca = inteiro(q, QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCA"));
    r.UtilizaEstabilizacaoBalancao = inteiro(q, QStringLiteral("UTILIZA_ESTABILIZACAO_BALANCAO"));
    r.TamanhoBuffer = inteiro(q, QStringLiteral("TAMANHO_BUFFER"));
    r.TamanhoString = inteiro(q, QStringLiteral("TAMANHO_STRING"));
    r.NumeroDecimais = inteiro(q, QStringLiteral("NUMERO_DECIMAIS"));
    // The scale's start and end are read as whole numbers, unlike the readers' start and stop
    // strings below, which are text.
    r.CaracterInicio = inteiro(q, QStringLiteral("INICIO_STRING"));
    r.CaracterFim = inteiro(q, QStringLiteral("FIM_STRING"));
    r.PosicoesInicioPeso = inteiro(q, QStringLiteral("POSICOES_PESO"));
    r.PosicoesInicioEstab = inteiro(q, QStringLiteral("POSICOES_ESTAB"));
    r.QuantidadeVerificacaoPeso = inteiro(q, QStringLiteral("QUANTIDADE_VERIFICACAO_PESO"));
    r.VariacaoVerificacaoPeso = inteiro(q, QStringLiteral("VARIACAO_VERIFICACAO_PESO"));
    r.BitsSegundos = inteiro(q, QStringLiteral("BITS_SEGUNDOS"));
    r.BitsDados = inteiro(q, QStringLiteral("BITS_DADOS"));
    // Read with its fraction because 1.5 stop bits is a real setting; inteiro would turn it into
    // 1.
    r.BitsParada = numero(q, QStringLiteral("BITS_PARADA"));
    // Parity and flow control are stored as text and go through the shared converters, here and
    // for every other device below.
    r.Paridade = paridadeDeTexto(texto(q, QStringLiteral("PARIDADE")));
    r.ControleFluxo = controleFluxoDeTexto(texto(q, QStringLiteral("CONTROLE_FLUXO")));
    r.IntervaloPeso = inteiro(q, QStringLiteral("INTERVALO_PESO"));

    // Reader settings come from the terminal alone, so choosing another scale item does not change
    // them.
    r.PortaComunicacaoLeitor = nomePorta(q, QStringLiteral("PORTA_LEITOR"));
    r.TipoLeitor = texto(q, QStringLiteral("TIPO_LEITOR"));
    r.StringInicioLeitor = texto(q, QStringLiteral("STRING_INICIO_LEITOR"));
    r.StringFimLeitor = texto(q, QStringLiteral("STRING_FIM_LEITOR"));
    r.BitsSegundosLeitor = inteiro(q, QStringLiteral("BITS_SEGUNDOS_LEITOR"));
    r.BitsDadosLeitor = inteiro(q, QStringLiteral("BITS_DADOS_LEITOR"));
    r.BitsParadaLeitor = numero(q, QStringLiteral("BITS_PARADA_LEITOR"));
    r.ParidadeLeitor = paridadeDeTexto(texto(q, QStringLiteral("PARIDADE_LEITOR")));
    r.ControleFluxoLeitor = controleFluxoDeTexto(texto(q, QStringLiteral("CONTROLE_FLUXO_LEITOR")));
    r.EnviarFeedBackLeitorSerial = inteiro(q, QStringLiteral("ENVIAR_FEEDBACK_LEITOR_SERIAL"));

    // Values of the item or, failing that, of its scale; the two IndicadorPesagem members are read
    // from the SEQ_PESAGEM columns.
    r.FormaEnvioPeso = inteiro(q, QStringLiteral("FORMA_ENVIO_PESO"));
    r.PosicaoInicioIndicadorPesagem = inteiro(q, QStringLiteral("POSICAO_INICIO_SEQ_PESAGEM"));
    r.TamanhoIndicadorPesagem = inteiro(q, QStringLiteral("TAMANHO_SEQ_PESAGEM"));

    // Same layout as the first reader, under the _2 columns, plus its own activation number.
    r.AtivaLeitor2 = inteiro(q, QStringLiteral("ATIVA_LEITOR_2"));
    r.PortaComunicacaoLeitor2 = nomePorta(q, QStringLiteral("PORTA_LEITOR_2"));
    r.TipoLeitor2 = texto(q, QStringLiteral("TIPO_LEITOR_2"));
    r.StringInicioLeitor2 = texto(q, QStringLiteral("STRING_INICIO_LEITOR_2"));
    r.StringFimLeitor2 = texto(q, QStringLiteral("STRING_FIM_LEITOR_2"));
    r.BitsSegundosLeitor2 = inteiro(q, QStringLiteral("BITS_SEGUNDOS_LEITOR_2"));
    r.BitsDadosLeitor2 = inteiro(q, QStringLiteral("BITS_DADOS_LEITOR_2"));
    r.BitsParadaLeitor2 = numero(q, QStringLiteral("BITS_PARADA_LEITOR_2"));
    r.ParidadeLeitor2 = paridadeDeTexto(texto(q, QStringLiteral("PARIDADE_LEITOR_2")));
    r.ControleFluxoLeitor2 = controleFluxoDeTexto(texto(q, QStringLiteral("CONTROLE_FLUXO_LEITOR_2")));
    // The column is shortened to ENV_ here, unlike the first reader's ENVIAR_ column, so the name
    // cannot be derived by adding _2.
    r.EnviarFeedBackLeitorSerial2 = inteiro(q, QStringLiteral("ENV_FEEDBACK_LEITOR_SERIAL_2"));

    r.PortaComunicacaoLeitorPH = nomePorta(q, QStringLiteral("PORTA_LEITOR_PH"));
    r.TipoLeitorPH = texto(q, QStringLiteral("TIPO_LEITOR_PH"));
    r.BitsSegundosLeitorPH = inteiro(q, QStringLiteral("BITS_SEGUNDOS_LEITOR_PH"));
    r.BitsDadosLeitorPH = inteiro(q, QStringLiteral("BITS_DADOS_LEITOR_PH"));
    r.BitsParadaLeitorPH = numero(q, QStringLiteral("BITS_PARADA_LEITOR_PH"));
    r.ParidadeLeitorPH = paridadeDeTexto(texto(q, QStringLiteral("PARIDADE_LEITOR_PH")));
    r.ControleFluxoLeitorPH = controleFluxoDeTexto(texto(q, QStringLiteral("CONTROLE_FLUXO_LEITOR_PH")));
    // Filled from UTILIZA_LEITOR_PH; the other settings are loaded whatever its value.
    r.TerminalPossuiLeitorPH = inteiro(q, QStringLiteral("UTILIZA_LEITOR_PH"));
    r.StringInicioLeitorPH = texto(q, QStringLiteral("STRING_INICIO_LEITOR_PH"));
    r.StringFimLeitorPH = texto(q, QStringLiteral("STRING_FIM_LEITOR_PH"));
    r.TamanhoMedicaoPH = inteiro(q, QStringLiteral("TAMANHO_MEDICAO_PH"));
    r.PosicaoInicioMedicaoPH = inteiro(q, QStringLiteral("POSICAO_INICIO_MEDICAO_PH"));
    r.NumeroDecimaisMedicaoPH = inteiro(q, QStringLiteral("NUMERO_DECIMAIS_MEDICAO_PH"));

    // This one becomes a flag, true only for 1, while the two after it keep their number.
    r.UsaSpoolImpressaoEtiqueta = sinalizador(q, QStringLiteral("USA_SPOOL_IMPRESSAO_ETIQUETA"));
    r.TerminalSemPortaSerial = inteiro(q, QStringLiteral("TERMINAL_SEM_PORTA_SERIAL"));
    r.utilizaRFID = inteiro(q, QStringLiteral("UTILIZA_RFID"));

    r.EquipClasConfirmacaoAuto = sinalizador(q, QStringLiteral("EQUIP_CLAS_CONFIRMACAO_AUTO"));
    r.EquipClasCarcIniStr = texto(q, QStringLiteral("EQUIP_CLAS_CARC_INI_STR"));
    r.EquipClasCarcFimStr = texto(q, QStringLiteral("EQUIP_CLAS_CARC_FIM_STR"));
    r.EquipClasPortaComunicacao = nomePorta(q, QStringLiteral("EQUIP_CLAS_PORTA"));
    r.EquipClasBitsSegundos = inteiro(q, QStringLiteral("EQUIP_CLAS_BITS_SEGUNDOS"));
    r.EquipClasBitsDados = inteiro(q, QStringLiteral("EQUIP_CLAS_BITS_DADOS"));
    r.EquipClasBitsParada = inteiro(q, QStringLiteral("EQUIP_CLAS_BITS_PARADA"));
    r.EquipClasParidade = paridadeDeTexto(texto(q, QStringLiteral("EQUIP_CLAS_PARIDADE")));
    r.EquipClasControleFluxo = controleFluxoDeTexto(texto(q, QStringLiteral("EQUIP_CLAS_CONTROLE_FLUXO")));
    r.PosicaoInicialToucinho = inteiro(q, QStringLiteral("EQUIP_CLAS_INICIO_TOUCINHO"));
    r.TamanhoToucinho = inteiro(q, QStringLiteral("EQUIP_CLAS_TAMANHO_TOUCINHO"));
    r.PosicaoInicialLombo = inteiro(q, QStringLiteral("EQUIP_CLAS_INICIO_LOMBO"));
    r.TamanhoLombo = inteiro(q, QStringLiteral("EQUIP_CLAS_TAMANHO_LOMBO"));
    // The CarneMagra pair is read from the _PCM columns.
    r.PosicaoCarneMagra = inteiro(q, QStringLiteral("EQUIP_CLAS_INICIO_PCM"));
    r.TamanhoCarneMagra = inteiro(q, QStringLiteral("EQUIP_CLAS_TAMANHO_PCM"));

    r.ComandoLeituraPrix = inteiro(q, QStringLiteral("COMANDO_LEITURA_BALANCA"));
    // PROTOCOLO_CAPTURA_PESO fills two members, this one and protocoloCapturaPeso below; a change
    // to how it is read has to be made in both places.
    r.protocoloBalancaPrix = inteiro(q, QStringLiteral("PROTOCOLO_CAPTURA_PESO"));
    r.trocarProdBalancaZerada = inteiro(q, QStringLiteral("TROCAR_PROD_BALANCA_ZERADA"));
    r.protocoloCapturaPeso = inteiro(q, QStringLiteral("PROTOCOLO_CAPTURA_PESO"));
    // Printer ports are read with texto, so their spelling is kept on Windows too, unlike the
    // serial port names.
    r.portaImpressora1 = texto(q, QStringLiteral("PORTA_IMPRESSORA_1"));
    r.portaImpressora2 = texto(q, QStringLiteral("PORTA_IMPRESSORA_2"));
    // Trimmed, so a name made only of blanks ends up empty.
    r.ImpressoraTicket = texto(q, QStringLiteral("IMPRESSORA_TICKET")).trimmed();

    // Connection settings of the scale item, with no terminal value behind them. TERMINAL_DIF is
    // the exception and belongs to the terminal.
    r.balancaComunicacao = texto(q, QStringLiteral("COMUNICACAO"));
    r.balancaIP = texto(q, QStringLiteral("IP"));
    r.balancaIpPorta = inteiro(q, QStringLiteral("IP_PORTA"));
    r.terminalDIF = inteiro(q, QStringLiteral("TERMINAL_DIF"));
    r.detectar_porta_serial = inteiro(q, QStringLiteral("DETECTAR_PORTA_SERIAL"));
    // Read with numero because inteiro would turn an id beyond the int range, such as 3000000000,
    // into 0. The terminal's id is there even when no item was joined.
    r.id_parametro_balanca_item = numero(q, QStringLiteral("ID_PARAMETRO_BALANCA_ITEM"));
    r.id_parametro_balanca = numero(q, QStringLiteral("ID_PARAMETRO_BALANCA"));
    return r;
}
