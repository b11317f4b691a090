-- Writing needs the proven role. Every member of kavro_user may enable it (PostgreSQL asks no password for
-- SET ROLE), so the tables the module writes accept a change from kavro_user only on a connection that proved
-- the role's password (kavro.papel_provado); reading stays as granted.
-- A divergence release is signed on the server by the supervisor who logged in for it.

SET ROLE :"kavro_owner";

GRANT EXECUTE ON FUNCTION kavro.papel_provado(text) TO kavro_user;

-- A statement of the module's role on a connection that has not proven the role's password is refused. The
-- owner and superusers are not checked.
CREATE FUNCTION kavro.exige_papel_provado() RETURNS trigger
LANGUAGE plpgsql AS $$
BEGIN
    IF pg_has_role(current_user, 'kavro_user', 'USAGE')
       AND NOT pg_has_role(current_user, (SELECT c.relowner FROM pg_catalog.pg_class c WHERE c.oid = TG_RELID), 'USAGE')
       AND NOT kavro.papel_provado('kavro_user') THEN
        RAISE EXCEPTION 'KAVRO-20007: Papel KAVRO_USER não habilitado nesta conexão.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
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

-- Releases a supervisor allowed from his own login: for one connection (its key, kavro.sessao_conexao) and one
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
     WHERE a.sessao = kavro.sessao_conexao()
       AND a.id_pesagem = p_id_pesagem
       AND a.validade >= clock_timestamp()
$$;

CREATE FUNCTION kavro.usar_liberacao_autorizada(p_id_pesagem numeric) RETURNS void
LANGUAGE sql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    DELETE FROM kavro.liberacao_autorizada a WHERE a.sessao = kavro.sessao_conexao() AND a.id_pesagem = p_id_pesagem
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
    NEW.data_liberacao_peso := localtimestamp(0);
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
