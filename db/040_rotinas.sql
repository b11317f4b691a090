-- Server routines the weighing module relies on.
-- Packages are schemas of their own name; procedures are called with CALL, functions with SELECT.
-- The user of a session is session_user: it stays the login user after SET ROLE kavro_user.
-- Errors raised here carry the marker "KAVRO-2nnnn: " that pkg_erro.mensagem_erro strips.

SET ROLE :"kavro_owner";

------------------------------------------------------------------------------------------------------------------
-- Session: password-protected role, current company, user restrictions, national-language settings
------------------------------------------------------------------------------------------------------------------

-- Challenge for enabling a password-protected group role: the role's salt and a random challenge made by the
-- server for this connection (kavro.conexao_servidor), good for one proof within two minutes; a new request
-- replaces it. The password never travels: the module answers with a proof computed from them
-- (kavro.verificar_senha_papel).
CREATE FUNCTION kavro.desafio_papel(papel text, OUT salt text, OUT desafio text)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    SELECT s.salt INTO salt FROM kavro.papel_senha s WHERE s.papel = lower(desafio_papel.papel);
    desafio := replace(gen_random_uuid()::text || gen_random_uuid()::text, '-', '');
    DELETE FROM kavro.desafio_conexao d WHERE d.validade < clock_timestamp();
    INSERT INTO kavro.desafio_conexao (conexao, desafio, validade)
    VALUES (kavro.conexao_servidor(), desafio, clock_timestamp() + interval '2 minutes')
    ON CONFLICT (conexao) DO UPDATE SET desafio = EXCLUDED.desafio, validade = EXCLUDED.validade;
END
$$;

-- True when prova proves the password of the group role papel on this connection and the session's user is a
-- member of that role. prova is the hexadecimal sha256 of the connection's challenge (kavro.desafio_papel)
-- followed by the stored hash sha256(salt || password). The challenge is gone after this call, whatever its
-- outcome: a proof read from a log or the wire proves nothing again, here or on another connection, and the
-- password is neither sent nor logged. PostgreSQL has no password-protected roles (a member may SET ROLE at
-- will): a proof is recorded for this connection, and the role's writes ask for it (kavro.papel_provado).
CREATE FUNCTION kavro.verificar_senha_papel(papel text, prova text) RETURNS boolean
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_hash     bytea;
    v_desafio  text;
    v_conexao  text := kavro.conexao_servidor();
    v_papel    name := lower(verificar_senha_papel.papel);
BEGIN
    DELETE FROM kavro.desafio_conexao d
     WHERE d.conexao = v_conexao
    RETURNING CASE WHEN d.validade >= clock_timestamp() THEN d.desafio END INTO v_desafio;
    IF v_desafio IS NULL OR v_papel IS NULL OR prova IS NULL OR prova !~ '^[0-9a-fA-F]{64}$' THEN
        RETURN false;
    END IF;
    SELECT s.hash INTO v_hash FROM kavro.papel_senha s WHERE s.papel = v_papel;
    IF NOT FOUND OR NOT pg_has_role(session_user, v_papel, 'MEMBER') THEN
        RETURN false;
    END IF;
    IF sha256(convert_to(v_desafio, 'UTF8') || v_hash) <> decode(prova, 'hex') THEN
        RETURN false;
    END IF;
    INSERT INTO kavro.papel_sessao (pid, conexao, usuario, papel)
    VALUES (pg_backend_pid(), v_conexao, session_user, v_papel)
    ON CONFLICT (pid) DO UPDATE SET conexao = EXCLUDED.conexao, usuario = EXCLUDED.usuario, papel = EXCLUDED.papel;
    RETURN true;
END
$$;

-- True when the role's password was proven on this connection (same server process started at the same
-- instant, same login).
CREATE FUNCTION kavro.papel_provado(papel text) RETURNS boolean
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    SELECT EXISTS (SELECT 1
                     FROM kavro.papel_sessao p
                    WHERE p.pid = pg_backend_pid()
                      AND p.conexao = kavro.conexao_servidor()
                      AND p.usuario = session_user
                      AND p.papel = lower(papel_provado.papel))
$$;

-- Refuses a write (INSERT, UPDATE or DELETE) of the module's tables that the session's login may not make: the
-- kavro_user role not proven on this connection, or the login's restriction in kavro.usuario. Keyed on the login,
-- whatever role is current. The owner and superusers are not checked.
CREATE FUNCTION kavro.exige_direito(p_operacao text) RETURNS void
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    u kavro.usuario;
BEGIN
    IF pg_has_role(session_user, current_user, 'USAGE') THEN
        RETURN;
    END IF;
    IF NOT kavro.papel_provado('kavro_user') THEN
        RAISE EXCEPTION 'KAVRO-20007: Papel KAVRO_USER não habilitado nesta conexão.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT * INTO u FROM kavro.usuario x WHERE x.username = session_user;
    IF p_operacao = 'INSERT' AND u.no_insert = 1 THEN
        RAISE EXCEPTION 'KAVRO-20008: Usuário sem permissão para incluir registros.'
            USING ERRCODE = 'insufficient_privilege';
    ELSIF p_operacao = 'UPDATE' AND u.no_update = 1 THEN
        RAISE EXCEPTION 'KAVRO-20009: Usuário sem permissão para alterar registros.'
            USING ERRCODE = 'insufficient_privilege';
    ELSIF p_operacao = 'DELETE' AND u.no_delete = 1 THEN
        RAISE EXCEPTION 'KAVRO-20010: Usuário sem permissão para excluir registros.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
END
$$;

-- Makes a company current for the session (kept in the setting kavro.empresa). A null clears it.
-- Like every session setting, it is undone when the transaction that set it rolls back.
CREATE PROCEDURE pkg_kavro.set_empresa(p_codigo_empresa numeric)
LANGUAGE plpgsql AS $$
BEGIN
    IF p_codigo_empresa IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM kavro_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa) THEN
        RAISE EXCEPTION 'KAVRO-20001: Empresa % não cadastrada.', p_codigo_empresa;
    END IF;
    PERFORM set_config('kavro.empresa', coalesce(p_codigo_empresa::text, ''), false);
END
$$;

-- The session's company; before set_empresa, the user's default company; null when neither exists.
CREATE FUNCTION pkg_kavro.get_empresa() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT coalesce(nullif(current_setting('kavro.empresa', true), '')::numeric,
                    (SELECT u.codigo_empresa_padrao FROM kavro.usuario u WHERE u.username = session_user))
$$;

-- Restrictions of the session's user (1 = not allowed); null for a user without a row.
CREATE FUNCTION pkg_kavro.get_no_insert() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT u.no_insert FROM kavro.usuario u WHERE u.username = session_user
$$;

CREATE FUNCTION pkg_kavro.get_no_update() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT u.no_update FROM kavro.usuario u WHERE u.username = session_user
$$;

CREATE FUNCTION pkg_kavro.get_no_delete() RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT u.no_delete FROM kavro.usuario u WHERE u.username = session_user
$$;

-- 1 when the session's user may work with the company: administrators with every existing company, other
-- users with the companies listed for them in kavro.usuario_empresa; else 0.
CREATE FUNCTION kavro.permissao_empresa(p_codigo_empresa numeric) RETURNS numeric
LANGUAGE sql STABLE AS $$
    SELECT CASE
               WHEN EXISTS (SELECT 1 FROM kavro_fis.empresa e WHERE e.codigo_empresa = p_codigo_empresa)
                AND (pg_has_role(session_user, 'kavro_admin', 'MEMBER')
                     OR EXISTS (SELECT 1
                                  FROM kavro.usuario_empresa ue
                                 WHERE ue.username = session_user
                                   AND ue.codigo_empresa = p_codigo_empresa))
               THEN 1
               ELSE 0
           END
$$;

-- Brazilian session styles: dates typed as text are read day first (01/02/2026 is the 1st of February) while
-- the server keeps writing them in ISO form, which the module's database layer reads; Portuguese number and
-- time formats where the server has the pt_BR locale.
CREATE PROCEDURE kavro.set_nls_parameters()
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM set_config('datestyle', 'ISO, DMY', false);
    BEGIN
        PERFORM set_config('lc_numeric', 'pt_BR.UTF-8', false);
        PERFORM set_config('lc_time', 'pt_BR.UTF-8', false);
    EXCEPTION WHEN OTHERS THEN
        NULL;   -- locale not installed: the cluster's formats stay
    END;
END
$$;

------------------------------------------------------------------------------------------------------------------
-- Error texts
------------------------------------------------------------------------------------------------------------------

-- The text to show a user for a server error message (as libpq reports it, with or without the severity and
-- the DETAIL line): constraint violations and over-long texts become short Portuguese texts (a text registered
-- for the constraint in kavro.mensagem_constraint wins), errors of our routines lose their marker, anything else
-- is returned unchanged.
CREATE FUNCTION pkg_erro.mensagem_erro(p_mensagem text) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_linha    text;
    v_detalhe  text;
    v_propria  text;
    m          text[];
    d          text[];
BEGIN
    IF p_mensagem IS NULL THEN
        RETURN NULL;
    END IF;
    v_linha := regexp_replace(split_part(btrim(p_mensagem, E' \t\r\n'), E'\n', 1),
                              '^(ERROR|ERRO|FATAL):\s+', '');
    v_detalhe := (regexp_match(p_mensagem, 'DETAIL:\s+([^\n]*)'))[1];

    m := regexp_match(p_mensagem, 'KAVRO-2\d{4}:\s*([^\n]*)');
    IF m IS NOT NULL THEN
        RETURN btrim(m[1]);
    END IF;

    m := regexp_match(v_linha, 'violates (?:unique|foreign key|check) constraint "([^"]+)"');
    IF m IS NOT NULL THEN
        SELECT CASE WHEN v_linha LIKE 'update or delete on table %' THEN mc.mensagem_dependente ELSE mc.mensagem END
          INTO v_propria
          FROM kavro.mensagem_constraint mc
         WHERE mc.nome_constraint = m[1];
        IF v_propria IS NOT NULL THEN
            RETURN v_propria;
        END IF;
    END IF;

    m := regexp_match(v_linha, 'duplicate key value violates unique constraint "([^"]+)"');
    IF m IS NOT NULL THEN
        d := regexp_match(v_detalhe, '^Key \((.*)\)=\((.*)\) already exists');
        IF d IS NOT NULL THEN
            RETURN format('Registro duplicado! Já existe um registro com %s = %s.', upper(d[1]), d[2]);
        END IF;
        RETURN format('Registro duplicado! (%s)', upper(m[1]));
    END IF;

    m := regexp_match(v_linha, 'insert or update on table "([^"]+)" violates foreign key constraint "([^"]+)"');
    IF m IS NOT NULL THEN
        d := regexp_match(v_detalhe, '^Key \((.*)\)=\((.*)\) is not present in table "([^"]+)"');
        IF d IS NOT NULL THEN
            RETURN format('Registro relacionado não encontrado! %s %s não está cadastrado em %s.',
                          upper(d[1]), d[2], upper(d[3]));
        END IF;
        RETURN format('Registro relacionado não encontrado! (%s)', upper(m[2]));
    END IF;

    m := regexp_match(v_linha, 'update or delete on table "([^"]+)" violates foreign key constraint "([^"]+)" on table "([^"]+)"');
    IF m IS NOT NULL THEN
        RETURN format('Registro de %s não pode ser excluído ou alterado: existem registros dependentes em %s.',
                      upper(m[1]), upper(m[3]));
    END IF;

    m := regexp_match(v_linha, 'null value in column "([^"]+)"(?: of relation "([^"]+)")? violates not-null constraint');
    IF m IS NOT NULL THEN
        RETURN format('O campo %s é de preenchimento obrigatório.', upper(m[1]));
    END IF;

    m := regexp_match(v_linha, 'new row for relation "([^"]+)" violates check constraint "([^"]+)"');
    IF m IS NOT NULL THEN
        RETURN format('Valor inválido! O registro de %s não atende à regra %s.', upper(m[1]), upper(m[2]));
    END IF;

    m := regexp_match(v_linha, 'value too long for type character varying\((\d+)\)');
    IF m IS NOT NULL THEN
        RETURN format('Texto maior que o permitido (%s caracteres).', m[1]);
    END IF;

    RETURN p_mensagem;
END
$$;

------------------------------------------------------------------------------------------------------------------
-- Accounting inconsistencies
------------------------------------------------------------------------------------------------------------------

-- Records, for the session's company (all companies when none is current), why each document still waiting for
-- on-line accounting cannot be accounted: non-positive value, debit or credit account missing from the chart,
-- synthetic or inactive, or both sides on the same account. Earlier rows of the session are replaced.
CREATE PROCEDURE pkg_inconsistencia_contabil.grava_inconsistencia()
LANGUAGE plpgsql AS $$
DECLARE
    v_empresa numeric := pkg_kavro.get_empresa();
BEGIN
    DELETE FROM kavro_fis.inconsistencia_contabilizacao;
    INSERT INTO kavro_fis.inconsistencia_contabilizacao (codigo_empresa, data, chave, especie, documento, descricao_erro)
    SELECT c.codigo_empresa, c.data, c.chave, c.especie, c.documento, e.erro
      FROM kavro_fis.contabilizacao_pendente c
      LEFT JOIN kavro_fis.plano_conta d ON d.codigo_empresa = c.codigo_empresa AND d.conta = c.conta_debito
      LEFT JOIN kavro_fis.plano_conta k ON k.codigo_empresa = c.codigo_empresa AND k.conta = c.conta_credito
     CROSS JOIN LATERAL (VALUES
               (1, CASE WHEN coalesce(c.valor, 0) <= 0
                        THEN 'Valor do lançamento deve ser maior que zero.' END),
               (2, CASE WHEN d.conta IS NULL THEN format('Conta débito %s não cadastrada no plano de contas.', coalesce(c.conta_debito, '(vazia)'))
                        WHEN d.analitica = 0 THEN format('Conta débito %s é sintética e não aceita lançamentos.', d.conta)
                        WHEN d.ativa = 0 THEN format('Conta débito %s está inativa.', d.conta) END),
               (3, CASE WHEN k.conta IS NULL THEN format('Conta crédito %s não cadastrada no plano de contas.', coalesce(c.conta_credito, '(vazia)'))
                        WHEN k.analitica = 0 THEN format('Conta crédito %s é sintética e não aceita lançamentos.', k.conta)
                        WHEN k.ativa = 0 THEN format('Conta crédito %s está inativa.', k.conta) END),
               (4, CASE WHEN c.conta_debito = c.conta_credito
                        THEN 'Contas de débito e crédito são iguais.' END)) AS e(ordem, erro)
     WHERE c.contabilizado = 0
       AND (v_empresa IS NULL OR c.codigo_empresa = v_empresa)
       AND e.erro IS NOT NULL
     ORDER BY c.data, c.id_contabilizacao, e.ordem;
END
$$;

-- Clears the inconsistencies recorded by the session.
CREATE PROCEDURE pkg_inconsistencia_contabil.zera_inconsistencia()
LANGUAGE sql AS $$
    DELETE FROM kavro_fis.inconsistencia_contabilizacao;
$$;

------------------------------------------------------------------------------------------------------------------
-- Load lists and weighings
------------------------------------------------------------------------------------------------------------------

-- The load lists of a weighing: those carrying its key and the children of those.
CREATE FUNCTION pkg_pesagem.romaneios_pesagem(p_id_pesagem numeric) RETURNS SETOF numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    -- plpgsql keeps the plan between calls: the weighing list calls these routines once per row
    RETURN QUERY
    SELECT r.sequencial_romaneio FROM kavro_ven.romaneio r WHERE r.id_pesagem = p_id_pesagem
    UNION
    SELECT f.sequencial_romaneio
      FROM kavro_ven.romaneio m
      JOIN kavro_ven.romaneio f ON f.sequencial_romaneio_mestre = m.sequencial_romaneio
     WHERE m.id_pesagem = p_id_pesagem;
END
$$;

-- Tare of the pallets shipped with an order item, kg; null when it has none.
CREATE FUNCTION pkg_pallet.tara_pallet_pesagem(p_sequencial_item_pedido numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT sum(coalesce(p.tara, t.peso_tara))
              FROM kavro_pcp.pallet p
              JOIN kavro_pcp.tipo_pallet t ON t.id_tipo_pallet = p.id_tipo_pallet
             WHERE p.sequencial_item_pedido = p_sequencial_item_pedido);
END
$$;

-- Loaded weight of a weighing per master load list and hook/pallet counts, the way the weighing screens compute
-- it: shipped items of shipped orders of the weighing's masters and their children, plus hooks and pallets at
-- the company's average weights, plus (when enabled) the average pallet tare of the items.
CREATE FUNCTION pkg_pesagem.pesos_romaneio(p_id_pesagem numeric)
    RETURNS TABLE (sequencial_romaneio numeric, peso_total_romaneio numeric)
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN QUERY
        SELECT coalesce(ro.sequencial_romaneio_mestre, ro.sequencial_romaneio),
               trim_scale(sum(ip.quantidade_peso_bruto)
               + coalesce(ro.quantidade_gancho, 0) * coalesce(pa.peso_medio_gancho, 0)
               + coalesce(ro.quantidade_pallet, 0) * coalesce(pa.peso_medio_pallet, 0)
               -- the pallet tares are looked up only when the company counts them
               + coalesce(avg(CASE WHEN coalesce(pa.ativar_peso_pallet_expedicao, 0) <> 0
                                   THEN coalesce(pkg_pallet.tara_pallet_pesagem(ip.sequencial_item_pedido), 0) END), 0))
          FROM kavro_ven.romaneio ro
          JOIN kavro_ven.pedido pd ON pd.sequencial_romaneio = ro.sequencial_romaneio AND pd.expedido = 1
          JOIN kavro_ven.item_pedido ip ON ip.sequencial_pedido = pd.sequencial_pedido AND ip.expedido = 1
          LEFT JOIN kavro_ven.parametros pa ON pa.codigo_empresa = ro.codigo_empresa
         WHERE ro.sequencial_romaneio IN (SELECT m.sequencial_romaneio
                                            FROM kavro_ven.romaneio m
                                           WHERE m.id_pesagem = p_id_pesagem AND m.sequencial_romaneio_mestre IS NULL
                                          UNION ALL
                                          SELECT f.sequencial_romaneio
                                            FROM kavro_ven.romaneio m
                                            JOIN kavro_ven.romaneio f ON f.sequencial_romaneio_mestre = m.sequencial_romaneio
                                           WHERE m.id_pesagem = p_id_pesagem AND m.sequencial_romaneio_mestre IS NULL)
         GROUP BY coalesce(ro.sequencial_romaneio_mestre, ro.sequencial_romaneio), ro.quantidade_gancho,
                  ro.quantidade_pallet, pa.peso_medio_gancho, pa.peso_medio_pallet, pa.ativar_peso_pallet_expedicao;
END
$$;

-- Weight loaded for a weighing, kg (the total of pesos_romaneio); null without shipped items.
CREATE FUNCTION pkg_pesagem.peso_romaneio(p_id_pesagem numeric) RETURNS numeric
LANGUAGE plpgsql STABLE AS $$
BEGIN
    RETURN (SELECT sum(x.peso_total_romaneio) FROM pkg_pesagem.pesos_romaneio(p_id_pesagem) x);
END
$$;

-- Loading status of a weighing: 'A' waiting for the tare, 'L' tare taken and nothing shipped yet (released for
-- loading), 'E' some orders of its load lists shipped (loading), 'C' every order shipped (loading finished).
-- Cancelled orders do not count.
CREATE FUNCTION pkg_pesagem.status_veiculo(p_id_pesagem numeric, p_tara numeric) RETURNS text
LANGUAGE plpgsql STABLE AS $$
DECLARE
    v_pedidos    bigint;
    v_expedidos  bigint;
BEGIN
    IF coalesce(p_tara, 0) = 0 THEN
        RETURN 'A';
    END IF;
    SELECT count(*), count(*) FILTER (WHERE pd.expedido = 1)
      INTO v_pedidos, v_expedidos
      FROM kavro_ven.pedido pd
     WHERE pd.sequencial_romaneio IN (SELECT r.sequencial_romaneio FROM kavro_ven.romaneio r
                                       WHERE r.id_pesagem = p_id_pesagem
                                      UNION
                                      SELECT f.sequencial_romaneio
                                        FROM kavro_ven.romaneio m
                                        JOIN kavro_ven.romaneio f ON f.sequencial_romaneio_mestre = m.sequencial_romaneio
                                       WHERE m.id_pesagem = p_id_pesagem)
       AND pd.situacao <> 'C';
    IF v_expedidos = 0 THEN
        RETURN 'L';
    ELSIF v_expedidos < v_pedidos THEN
        RETURN 'E';
    END IF;
    RETURN 'C';
END
$$;

-- Numbers of the load lists of a weighing, ascending, separated by ", "; null when it has none.
CREATE FUNCTION kavro_ven.concatena_romaneio(p_id_pesagem numeric) RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT string_agg(r::text, ', ' ORDER BY r) FROM pkg_pesagem.romaneios_pesagem(p_id_pesagem) AS r
$$;

-- Bodies of the release e-mails (divergent load and tare), in the templates the weighing screens use. Null
-- arguments count as empty texts. Figures with decimals are written the plant's way (1.640,000) whatever the
-- server's own numeric locale.
CREATE FUNCTION pkg_notificacao_pesagem.corpo_divergencia_peso(p_data timestamp, p_usuario text, p_romaneio text,
                                                               p_diferenca numeric, p_balancao numeric,
                                                               p_carregamento numeric, p_justificativa text)
    RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT concat('Em ', to_char(p_data, 'dd/mm/yyyy hh24:mi:ss'), ' o usuário ', p_usuario,
                  ', liberou para faturamento o romaneio ', p_romaneio,
                  ' que apresenta uma diferença de pesagem no Balanção de ', translate(to_char(p_diferenca, '999,999.999'), ',.', '.,'),
                  ' kg. ', chr(13),
                  chr(13),
                  'Peso Balanção:     ', to_char(p_balancao, '999999'), ' kg ', chr(13),
                  'Peso Carregamento: ', translate(to_char(p_carregamento, '999,999.999'), ',.', '.,'), ' kg ', chr(13),
                  chr(13),
                  'Justificativa da liberação: ', p_justificativa, chr(13),
                  chr(13),
                  'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  ',
                  '"Relatório de Divergências Balanção X Carregamento"')
$$;

CREATE FUNCTION pkg_notificacao_pesagem.corpo_divergencia_tara(p_data timestamp, p_usuario text, p_placa text,
                                                               p_tara_anterior numeric, p_data_anterior timestamp,
                                                               p_tara_atual numeric, p_diferenca numeric,
                                                               p_limite_maior numeric, p_limite_menor numeric,
                                                               p_justificativa text)
    RETURNS text
LANGUAGE sql STABLE AS $$
    SELECT concat('Em ', to_char(p_data, 'dd/mm/yyyy hh24:mi:ss'), ' o usuário ', p_usuario,
                  ', pesou o caminhão ', p_placa, ' com diferença de tara referente a última pesagem.', chr(13),
                  chr(13),
                  'Tara Anterior:  ', to_char(p_tara_anterior, '99999'), ' kg ', chr(13),
                  'Data Pesagem:   ', to_char(p_data_anterior, 'dd/mm/yyyy'), chr(13),
                  'Tara Atual:     ', to_char(p_tara_atual, '99999'), ' kg ', chr(13),
                  'Diferença:      ', to_char(p_diferenca, '99999'), ' kg ', chr(13),
                  'Limite Maior:   ', to_char(p_limite_maior, '99999'), ' kg ', chr(13),
                  'Limite Menor:   ', to_char(p_limite_menor, '99999'), ' kg ', chr(13),
                  chr(13),
                  'Justificativa da diferença: ', p_justificativa, chr(13),
                  chr(13),
                  'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  ',
                  '"Relatório de Divergências Tara de Caminhões"')
$$;

------------------------------------------------------------------------------------------------------------------
-- Peripherals
------------------------------------------------------------------------------------------------------------------

-- Records the serial port detected for a scale item.
CREATE PROCEDURE pkg_parametro_balanca_item.setar_porta_serial_balanca(p_id_parametro_balanca_item numeric,
                                                                       p_porta text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    -- configuring a workstation is a change: a proven login allowed to change records
    PERFORM kavro.exige_direito('UPDATE');
    IF btrim(coalesce(p_porta, '')) = '' THEN
        RAISE EXCEPTION 'KAVRO-20003: Porta serial da balança não informada.';
    END IF;
    UPDATE kavro_pcp.parametro_balanca_item i
       SET porta = btrim(p_porta),
           data_alteracao_porta = kavro.hora_planta(),
           usuario_alteracao_porta = session_user
     WHERE i.id_parametro_balanca_item = p_id_parametro_balanca_item;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'KAVRO-20002: Item de balança % não cadastrado.', p_id_parametro_balanca_item;
    END IF;
END
$$;

------------------------------------------------------------------------------------------------------------------
-- Triggers
------------------------------------------------------------------------------------------------------------------

-- A gate entry of 0 means none; every change stamps the changing user and time.
CREATE FUNCTION kavro_pec.pesagem_antes_gravar() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.sequencial_controle_veiculo = 0 THEN
        NEW.sequencial_controle_veiculo := NULL;
    END IF;
    IF TG_OP = 'UPDATE' THEN
        NEW.usuario_alteracao := session_user;
        NEW.data_alteracao := kavro.hora_planta();
    END IF;
    RETURN NEW;
END
$$;

CREATE TRIGGER pesagem_antes_gravar BEFORE INSERT OR UPDATE ON kavro_pec.pesagem
    FOR EACH ROW EXECUTE FUNCTION kavro_pec.pesagem_antes_gravar();
