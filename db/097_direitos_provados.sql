-- Writing needs the proven role and the login's rights. Every member of kavro_user may enable the role (PostgreSQL
-- asks no password for SET ROLE), so the tables the module writes accept a change only on a connection that proved
-- the role's password (kavro.papel_provado), and only what the login may do (kavro.exige_direito, the rights in
-- the weighing categories); reading stays as granted. A divergence release is signed on the server by the supervisor
-- who logged in for it.

SET ROLE :"kavro_owner";

GRANT EXECUTE ON FUNCTION kavro.papel_provado(text) TO kavro_user;

-- A statement on the tables the module writes is refused when the login may not make it (kavro.exige_direito).
CREATE FUNCTION kavro.exige_papel_provado() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM kavro.exige_direito(TG_OP);
    RETURN NULL;
END
$$;

DO $$
DECLARE
    t text;
BEGIN
    FOREACH t IN ARRAY ARRAY['kavro_pec.pesagem', 'kavro_pec.pesagem_item', 'kavro_pec.log_captura_peso',
                             'kavro_ven.romaneio', 'kavro.notificacao']
    LOOP
        EXECUTE format('CREATE TRIGGER exige_papel_provado BEFORE INSERT OR UPDATE OR DELETE ON %s '
                       'FOR EACH STATEMENT EXECUTE FUNCTION kavro.exige_papel_provado()', t);
    END LOOP;
END
$$;

-- Releases a supervisor allowed from his own login: for one connection (kavro.conexao_servidor) and one
-- weighing, until used or for 30 minutes.
CREATE TABLE kavro.liberacao_autorizada (
    sessao      text NOT NULL,
    id_pesagem  numeric(12) NOT NULL,
    usuario     name NOT NULL,
    validade    timestamptz NOT NULL,
    CONSTRAINT liberacao_autorizada_pk PRIMARY KEY (sessao, id_pesagem)
);
REVOKE ALL ON kavro.liberacao_autorizada FROM PUBLIC, kavro_user;

-- Called on the supervisor's own connection: the session's user must hold the release right.
CREATE FUNCTION kavro.autorizar_liberacao(p_sessao text, p_id_pesagem numeric) RETURNS void
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF NOT EXISTS (SELECT 1
                     FROM kavro_rh.funcionario f
                    WHERE f.username = session_user::text
                      AND f.libera_carregamento_divergente = 1) THEN
        RAISE EXCEPTION 'KAVRO-20005: Usuário sem permissão para Liberar Divergência de Peso!';
    END IF;
    DELETE FROM kavro.liberacao_autorizada WHERE validade < clock_timestamp();
    INSERT INTO kavro.liberacao_autorizada (sessao, id_pesagem, usuario, validade)
    VALUES (p_sessao, p_id_pesagem, session_user, clock_timestamp() + interval '30 minutes')
    ON CONFLICT (sessao, id_pesagem) DO UPDATE SET usuario = EXCLUDED.usuario, validade = EXCLUDED.validade;
END
$$;

-- The supervisor who allowed this connection to release the weighing; null when none did.
CREATE FUNCTION kavro.liberacao_autorizada(p_id_pesagem numeric) RETURNS name
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    SELECT a.usuario
      FROM kavro.liberacao_autorizada a
     WHERE a.sessao = kavro.conexao_servidor()
       AND a.id_pesagem = p_id_pesagem
       AND a.validade >= clock_timestamp()
$$;

CREATE FUNCTION kavro.usar_liberacao_autorizada(p_id_pesagem numeric) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    DELETE FROM kavro.liberacao_autorizada a WHERE a.sessao = kavro.conexao_servidor() AND a.id_pesagem = p_id_pesagem
$$;

REVOKE ALL ON FUNCTION kavro.autorizar_liberacao(text, numeric), kavro.liberacao_autorizada(numeric),
                       kavro.usar_liberacao_autorizada(numeric) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION kavro.autorizar_liberacao(text, numeric), kavro.liberacao_autorizada(numeric),
                          kavro.usar_liberacao_autorizada(numeric) TO kavro_user;

-- A release written by the module's role (a reset to null is the re-save's) carries the authorizing supervisor
-- and the server's time, whatever the statement sent; without an authorization it is refused. The owner and
-- superusers are not checked.
CREATE FUNCTION kavro_ven.romaneio_liberacao() RETURNS trigger
LANGUAGE plpgsql AS $$
DECLARE
    v_usuario name;
BEGIN
    IF (NEW.data_liberacao_peso, NEW.usuario_liberacao_peso, NEW.justificativa_liberacao_peso)
           IS NOT DISTINCT FROM (OLD.data_liberacao_peso, OLD.usuario_liberacao_peso, OLD.justificativa_liberacao_peso)
       OR (NEW.data_liberacao_peso IS NULL AND NEW.usuario_liberacao_peso IS NULL
           AND NEW.justificativa_liberacao_peso IS NULL)
       OR pg_has_role(current_user, (SELECT c.relowner FROM pg_catalog.pg_class c WHERE c.oid = TG_RELID), 'USAGE') THEN
        RETURN NEW;
    END IF;
    v_usuario := kavro.liberacao_autorizada(NEW.id_pesagem);
    IF v_usuario IS NULL THEN
        RAISE EXCEPTION 'KAVRO-20006: Liberação de divergência sem o login de um supervisor.';
    END IF;
    NEW.usuario_liberacao_peso := v_usuario;
    NEW.data_liberacao_peso := kavro.hora_planta();
    RETURN NEW;
END
$$;

-- used once: every row of the statement saw it before it goes
CREATE FUNCTION kavro_ven.romaneio_liberacao_usada() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    PERFORM kavro.usar_liberacao_autorizada(NEW.id_pesagem);
    RETURN NULL;
END
$$;

CREATE TRIGGER romaneio_liberacao BEFORE UPDATE ON kavro_ven.romaneio
    FOR EACH ROW EXECUTE FUNCTION kavro_ven.romaneio_liberacao();
CREATE TRIGGER romaneio_liberacao_usada AFTER UPDATE ON kavro_ven.romaneio
    FOR EACH ROW
    WHEN (NEW.usuario_liberacao_peso IS NOT NULL
          AND (NEW.data_liberacao_peso, NEW.usuario_liberacao_peso, NEW.justificativa_liberacao_peso)
              IS DISTINCT FROM (OLD.data_liberacao_peso, OLD.usuario_liberacao_peso, OLD.justificativa_liberacao_peso))
    EXECUTE FUNCTION kavro_ven.romaneio_liberacao_usada();

-- Weights against the rights of the login in the weighing's category: a weight put on by a login without the
-- right to type weights must be a scale or weight-file capture of that value in the weighing's capture log (the
-- module logs it before the save) or a weight the row already held (closing by hand moves the partial gross
-- weight to the gross weight); taking a weight off needs the right to reverse, unless it only moved to another
-- weight of the row. The owner and superusers are not checked.
CREATE FUNCTION kavro_pec.exige_direito_peso() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_colunas    CONSTANT text[] := ARRAY['peso_bruto', 'tara', 'peso_bruto_parcial', 'peso_bruto_conferencia',
                                          'peso_tara_conferencia', 'peso_saida', 'peso_entrada'];
    v_novo       jsonb := to_jsonb(NEW);
    v_antigo     jsonb := CASE WHEN TG_OP = 'UPDATE' THEN to_jsonb(OLD) ELSE '{}' END;
    v_pesagem    numeric := (v_novo ->> 'id_pesagem')::numeric;
    v_categoria  numeric;
    v_digita     boolean;
    v_estorna    boolean;
    v_antes      numeric;
    v_depois     numeric;
    c            text;
BEGIN
    IF pg_has_role(session_user, current_user, 'USAGE') THEN
        RETURN NEW;
    END IF;
    IF TG_TABLE_NAME = 'pesagem' THEN
        v_categoria := (v_novo ->> 'id_categoria_pesagem')::numeric;
    ELSE
        SELECT g.id_categoria_pesagem INTO v_categoria FROM kavro_pec.pesagem g WHERE g.id_pesagem = v_pesagem;
    END IF;
    SELECT u.permite_alterar_peso_balancao = 1, u.permite_estornar_peso_balancao = 1
      INTO v_digita, v_estorna
      FROM kavro_pec.categoria_pesagem_usuario u
     WHERE u.id_categoria_pesagem = v_categoria
       AND u.usuario = session_user;
    FOREACH c IN ARRAY v_colunas LOOP
        CONTINUE WHEN NOT v_novo ? c;
        v_antes := coalesce((v_antigo ->> c)::numeric, 0);
        v_depois := coalesce((v_novo ->> c)::numeric, 0);
        CONTINUE WHEN v_depois = v_antes;
        IF v_depois = 0 THEN
            IF NOT coalesce(v_estorna, false)
               AND NOT EXISTS (SELECT 1 FROM unnest(v_colunas) o WHERE (v_novo ->> o)::numeric = v_antes) THEN
                RAISE EXCEPTION 'KAVRO-20011: Usuário sem permissão para estornar o peso na categoria da pesagem.'
                    USING ERRCODE = 'insufficient_privilege';
            END IF;
        ELSIF NOT coalesce(v_digita, false)
              AND NOT EXISTS (SELECT 1 FROM unnest(v_colunas) o WHERE (v_antigo ->> o)::numeric = v_depois)
              AND NOT EXISTS (SELECT 1
                                FROM kavro_pec.log_captura_peso l
                               WHERE l.id_pesagem = v_pesagem
                                 AND l.operacao = 'C'
                                 AND l.origem IN ('BALANCA', 'ARQUIVO')
                                 AND l.valor = v_depois) THEN
            RAISE EXCEPTION 'KAVRO-20012: Usuário sem permissão para digitar o peso na categoria da pesagem: o peso não foi '
                               'capturado da balança.'
                USING ERRCODE = 'insufficient_privilege';
        END IF;
    END LOOP;
    RETURN NEW;
END
$$;

CREATE TRIGGER exige_direito_peso BEFORE INSERT OR UPDATE ON kavro_pec.pesagem
    FOR EACH ROW EXECUTE FUNCTION kavro_pec.exige_direito_peso();
CREATE TRIGGER exige_direito_peso BEFORE INSERT OR UPDATE ON kavro_pec.pesagem_item
    FOR EACH ROW EXECUTE FUNCTION kavro_pec.exige_direito_peso();
