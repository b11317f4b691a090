-- Tamper-evident record of the weights: every capture-log row and every saved change of a weighing's or an item's
-- weights is a link of one hash chain, written by the server in the transaction of the change. A link's hash is
-- sha256 of the previous link's hash and the link's canonical text; writers wait for one another on the chain's
-- head, so the links follow the commits one by one. Only changes made on a connection that proved the module's
-- role are linked: a weight changed any other way (the owner, a superuser) no longer matches its last link.

SET ROLE :"kavro_owner";

CREATE TABLE kavro_pec.cadeia_peso (
    elo         bigint NOT NULL CONSTRAINT cadeia_peso_pk PRIMARY KEY,   -- 1, 2, 3, ... without gaps
    origem      varchar(10) NOT NULL CONSTRAINT cadeia_peso_origem_ck CHECK (origem IN ('LOG', 'PESAGEM', 'ITEM')),
    id_origem   numeric NOT NULL,        -- the log row, the weighing or the item
    id_pesagem  numeric(12) NOT NULL,
    conteudo    jsonb NOT NULL,          -- the weights (or the log row) as they were written
    usuario     name NOT NULL,
    data_hora   timestamptz NOT NULL,
    versao      text,                    -- the module that wrote them: version and sha256 of its library
    hash        bytea NOT NULL
);
CREATE INDEX cadeia_peso_origem_ix ON kavro_pec.cadeia_peso (origem, id_origem, elo);
CREATE INDEX cadeia_peso_pesagem_ix ON kavro_pec.cadeia_peso (id_pesagem, elo);

-- The last link: one row, held by a writer until its transaction ends.
CREATE TABLE kavro_pec.cadeia_peso_topo (
    id    integer NOT NULL CONSTRAINT cadeia_peso_topo_pk PRIMARY KEY CONSTRAINT cadeia_peso_topo_ck CHECK (id = 1),
    elo   bigint NOT NULL,
    hash  bytea NOT NULL
);
INSERT INTO kavro_pec.cadeia_peso_topo VALUES (1, 0, decode(repeat('00', 32), 'hex'));

REVOKE ALL ON kavro_pec.cadeia_peso, kavro_pec.cadeia_peso_topo FROM PUBLIC, kavro_user;
GRANT SELECT ON kavro_pec.cadeia_peso TO kavro_user;

-- What a link keeps of each source, the same whatever the session's settings. These and texto_elo are plain
-- STABLE SQL (as what they call), so that the verifier's scans inline them.
CREATE FUNCTION kavro_pec.pesos_pesagem(p kavro_pec.pesagem) RETURNS jsonb
LANGUAGE sql STABLE AS $$
    SELECT jsonb_build_object('peso_bruto', p.peso_bruto, 'tara', p.tara, 'peso_liquido', p.peso_liquido,
                              'peso_bruto_parcial', p.peso_bruto_parcial,
                              'local_pesagem_parcial', p.local_pesagem_parcial,
                              'local_pesagem_final', p.local_pesagem_final,
                              'peso_bruto_conferencia', p.peso_bruto_conferencia,
                              'peso_tara_conferencia', p.peso_tara_conferencia,
                              'data_encerramento_manual', p.data_encerramento_manual, 'cancelado', p.cancelado)
$$;

CREATE FUNCTION kavro_pec.pesos_item(i kavro_pec.pesagem_item) RETURNS jsonb
LANGUAGE sql STABLE AS $$
    SELECT jsonb_build_object('id_pesagem', i.id_pesagem, 'peso_saida', i.peso_saida, 'peso_entrada', i.peso_entrada)
$$;

CREATE FUNCTION kavro_pec.conteudo_log(l kavro_pec.log_captura_peso) RETURNS jsonb
LANGUAGE sql STABLE AS $$
    SELECT to_jsonb(l) - 'data_hora'
           || jsonb_build_object('data_hora', to_char(l.data_hora AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US'))
$$;

-- The text a link's hash is computed from.
CREATE FUNCTION kavro_pec.texto_elo(p_elo bigint, p_origem text, p_id_origem numeric, p_id_pesagem numeric,
                                    p_conteudo jsonb, p_usuario name, p_data_hora timestamptz, p_versao text)
RETURNS bytea
LANGUAGE sql STABLE AS $$
    SELECT convert_to(concat_ws('|', p_elo, p_origem, p_id_origem, p_id_pesagem, p_conteudo::text, p_usuario,
                                to_char(p_data_hora AT TIME ZONE 'UTC', 'YYYY-MM-DD"T"HH24:MI:SS.US'),
                                coalesce(p_versao, '')), 'UTF8')
$$;

-- Appends a link; called only by the chain's triggers and its loading (no grant).
CREATE FUNCTION kavro_pec.encadear(p_origem text, p_id_origem numeric, p_id_pesagem numeric, p_conteudo jsonb,
                                   p_versao text)
RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_elo   bigint;
    v_hash  bytea;
    v_hora  timestamptz;
BEGIN
    SELECT t.elo, t.hash INTO v_elo, v_hash FROM kavro_pec.cadeia_peso_topo t WHERE t.id = 1 FOR UPDATE;
    v_elo := v_elo + 1;
    v_hora := clock_timestamp();
    v_hash := sha256(v_hash || kavro_pec.texto_elo(v_elo, p_origem, p_id_origem, p_id_pesagem, p_conteudo,
                                                    session_user, v_hora, p_versao));
    INSERT INTO kavro_pec.cadeia_peso (elo, origem, id_origem, id_pesagem, conteudo, usuario, data_hora, versao, hash)
    VALUES (v_elo, p_origem, p_id_origem, p_id_pesagem, p_conteudo, session_user, v_hora, p_versao, v_hash);
    UPDATE kavro_pec.cadeia_peso_topo SET elo = v_elo, hash = v_hash WHERE id = 1;
END
$$;
REVOKE ALL ON FUNCTION kavro_pec.encadear(text, numeric, numeric, jsonb, text) FROM PUBLIC;

-- The triggers link what the module's proven role writes; the module names itself in kavro.versao_modulo.
CREATE FUNCTION kavro_pec.cadeia_pesagem() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF NOT kavro.papel_provado('kavro_user') THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'DELETE' THEN
        PERFORM kavro_pec.encadear('PESAGEM', OLD.id_pesagem, OLD.id_pesagem, jsonb_build_object('excluida', 1),
                                   current_setting('kavro.versao_modulo', true));
    ELSIF TG_OP = 'INSERT' OR kavro_pec.pesos_pesagem(NEW) IS DISTINCT FROM kavro_pec.pesos_pesagem(OLD) THEN
        PERFORM kavro_pec.encadear('PESAGEM', NEW.id_pesagem, NEW.id_pesagem, kavro_pec.pesos_pesagem(NEW),
                                   current_setting('kavro.versao_modulo', true));
    END IF;
    RETURN NULL;
END
$$;

CREATE FUNCTION kavro_pec.cadeia_item() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF NOT kavro.papel_provado('kavro_user') THEN
        RETURN NULL;
    END IF;
    IF TG_OP = 'DELETE' THEN
        PERFORM kavro_pec.encadear('ITEM', OLD.id_pesagem_item, OLD.id_pesagem, jsonb_build_object('excluida', 1),
                                   current_setting('kavro.versao_modulo', true));
    ELSIF TG_OP = 'INSERT' OR kavro_pec.pesos_item(NEW) IS DISTINCT FROM kavro_pec.pesos_item(OLD) THEN
        PERFORM kavro_pec.encadear('ITEM', NEW.id_pesagem_item, NEW.id_pesagem, kavro_pec.pesos_item(NEW),
                                   current_setting('kavro.versao_modulo', true));
    END IF;
    RETURN NULL;
END
$$;

CREATE FUNCTION kavro_pec.cadeia_log() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF kavro.papel_provado('kavro_user') THEN
        PERFORM kavro_pec.encadear('LOG', NEW.id_log_captura_peso, NEW.id_pesagem, kavro_pec.conteudo_log(NEW),
                                   current_setting('kavro.versao_modulo', true));
    END IF;
    RETURN NULL;
END
$$;

CREATE TRIGGER cadeia_pesagem AFTER INSERT OR UPDATE OR DELETE ON kavro_pec.pesagem
    FOR EACH ROW EXECUTE FUNCTION kavro_pec.cadeia_pesagem();
CREATE TRIGGER cadeia_item AFTER INSERT OR UPDATE OR DELETE ON kavro_pec.pesagem_item
    FOR EACH ROW EXECUTE FUNCTION kavro_pec.cadeia_item();
CREATE TRIGGER cadeia_log AFTER INSERT ON kavro_pec.log_captura_peso
    FOR EACH ROW EXECUTE FUNCTION kavro_pec.cadeia_log();

-- Walks the chain: every link's number and hash, every log row against its link, every weighing's and item's
-- weights against their last link. One row: the links checked and the first fault found (its link, weighing,
-- what differs), or nulls when everything holds.
CREATE FUNCTION kavro_pec.verificar_cadeia(OUT elos bigint, OUT elo bigint, OUT id_pesagem numeric,
                                           OUT problema text)
LANGUAGE plpgsql STABLE SECURITY DEFINER
-- UTC reads the links' log times back as they were written; the joins fit in memory
SET search_path = pg_catalog, pg_temp SET TimeZone = 'UTC' SET work_mem = '64MB' AS $$
DECLARE
    v_topo      kavro_pec.cadeia_peso_topo;
    v_elo       bigint;
    v_pesagem   numeric;
    v_problema  text;
BEGIN
    SELECT count(*) INTO elos FROM kavro_pec.cadeia_peso;
    SELECT * INTO v_topo FROM kavro_pec.cadeia_peso_topo WHERE id = 1;

    -- links: numbers without gaps, hashes that follow
    SELECT c.elo, c.id_pesagem,
           CASE WHEN c.elo <> c.anterior + 1 THEN format('link %s follows link %s', c.elo, c.anterior)
                ELSE format('hash differs: link %s does not follow link %s', c.elo, c.anterior) END
      INTO v_elo, v_pesagem, v_problema
      FROM (SELECT x.elo, x.id_pesagem, x.hash, x.texto,
                   coalesce(lag(x.elo) OVER w, 0) AS anterior,
                   coalesce(lag(x.hash) OVER w, decode(repeat('00', 32), 'hex')) AS hash_anterior
              FROM (SELECT k.elo, k.id_pesagem, k.hash,
                           kavro_pec.texto_elo(k.elo, k.origem, k.id_origem, k.id_pesagem, k.conteudo, k.usuario,
                                               k.data_hora, k.versao) AS texto
                      FROM kavro_pec.cadeia_peso k) x
            WINDOW w AS (ORDER BY x.elo)) c
     WHERE c.elo <> c.anterior + 1 OR c.hash <> sha256(c.hash_anterior || c.texto)
     ORDER BY c.elo
     LIMIT 1;
    IF NOT FOUND AND (v_topo.elo <> elos OR v_topo.hash IS DISTINCT FROM (SELECT k.hash FROM kavro_pec.cadeia_peso k
                                                                          WHERE k.elo = v_topo.elo)) THEN
        v_elo := v_topo.elo;
        v_problema := 'the head of the chain is not its last link';
    END IF;

    -- sources against their links; the first fault by link number (unlinked rows after every link)
    SELECT f.elo, f.id_pesagem, f.problema INTO elo, id_pesagem, problema
      FROM (
        -- log rows changed or removed
        SELECT k.elo AS elo, k.id_pesagem AS id_pesagem,
               CASE WHEN l.id_log_captura_peso IS NULL THEN format('log row %s removed', k.id_origem)
                    ELSE format('log row %s: %s', k.id_origem,
                                (SELECT string_agg(coalesce(a.key, b.key), ', ' ORDER BY coalesce(a.key, b.key))
                                   FROM jsonb_each(k.conteudo) a
                                   FULL JOIN jsonb_each(kavro_pec.conteudo_log(l)) b ON b.key = a.key
                                  WHERE a.value IS DISTINCT FROM b.value)) END AS problema
          FROM kavro_pec.cadeia_peso k
          LEFT JOIN kavro_pec.log_captura_peso l ON l.id_log_captura_peso = k.id_origem
         WHERE k.origem = 'LOG'
           AND (l.id_log_captura_peso IS NULL
                -- the row against its link's content read back into a row: cheaper than the row made jsonb
                OR l IS DISTINCT FROM jsonb_populate_record(NULL::kavro_pec.log_captura_peso, k.conteudo))
        UNION ALL
        -- log rows without a link
        SELECT NULL, l.id_pesagem, format('log row %s has no link', l.id_log_captura_peso)
          FROM kavro_pec.log_captura_peso l
         WHERE NOT EXISTS (SELECT 1 FROM kavro_pec.cadeia_peso k WHERE k.origem = 'LOG'
                                                                  AND k.id_origem = l.id_log_captura_peso)
        UNION ALL
        -- weighings whose weights are not those of their last link
        SELECT u.elo, p.id_pesagem,
               CASE WHEN u.elo IS NULL THEN format('weighing %s has no link', p.id_pesagem)
                    ELSE format('weighing %s: %s', p.id_pesagem,
                                (SELECT string_agg(coalesce(a.key, b.key), ', ' ORDER BY coalesce(a.key, b.key))
                                   FROM jsonb_each(u.conteudo) a
                                   FULL JOIN jsonb_each(kavro_pec.pesos_pesagem(p)) b ON b.key = a.key
                                  WHERE a.value IS DISTINCT FROM b.value)) END
          FROM kavro_pec.pesagem p
          LEFT JOIN LATERAL (SELECT k.elo, k.conteudo FROM kavro_pec.cadeia_peso k
                              WHERE k.origem = 'PESAGEM' AND k.id_origem = p.id_pesagem
                              ORDER BY k.elo DESC LIMIT 1) u ON true
         WHERE u.conteudo IS DISTINCT FROM kavro_pec.pesos_pesagem(p)
        UNION ALL
        -- weighings removed without a link
        SELECT u.elo, u.id_origem, format('weighing %s removed', u.id_origem)
          FROM (SELECT DISTINCT ON (k.id_origem) k.elo, k.id_origem, k.conteudo FROM kavro_pec.cadeia_peso k
                 WHERE k.origem = 'PESAGEM' ORDER BY k.id_origem, k.elo DESC) u
         WHERE u.conteudo <> jsonb_build_object('excluida', 1)
           AND NOT EXISTS (SELECT 1 FROM kavro_pec.pesagem p WHERE p.id_pesagem = u.id_origem)
        UNION ALL
        -- items likewise
        SELECT u.elo, i.id_pesagem,
               CASE WHEN u.elo IS NULL THEN format('item %s has no link', i.id_pesagem_item)
                    ELSE format('item %s: %s', i.id_pesagem_item,
                                (SELECT string_agg(coalesce(a.key, b.key), ', ' ORDER BY coalesce(a.key, b.key))
                                   FROM jsonb_each(u.conteudo) a
                                   FULL JOIN jsonb_each(kavro_pec.pesos_item(i)) b ON b.key = a.key
                                  WHERE a.value IS DISTINCT FROM b.value)) END
          FROM kavro_pec.pesagem_item i
          LEFT JOIN LATERAL (SELECT k.elo, k.conteudo FROM kavro_pec.cadeia_peso k
                              WHERE k.origem = 'ITEM' AND k.id_origem = i.id_pesagem_item
                              ORDER BY k.elo DESC LIMIT 1) u ON true
         WHERE u.conteudo IS DISTINCT FROM kavro_pec.pesos_item(i)
        UNION ALL
        SELECT u.elo, u.id_pesagem, format('item %s removed', u.id_origem)
          FROM (SELECT DISTINCT ON (k.id_origem) k.elo, k.id_origem, k.id_pesagem, k.conteudo
                  FROM kavro_pec.cadeia_peso k
                 WHERE k.origem = 'ITEM' ORDER BY k.id_origem, k.elo DESC) u
         WHERE u.conteudo <> jsonb_build_object('excluida', 1)
           AND NOT EXISTS (SELECT 1 FROM kavro_pec.pesagem_item i WHERE i.id_pesagem_item = u.id_origem)
      ) f
     ORDER BY f.elo NULLS LAST, f.id_pesagem
     LIMIT 1;
    -- the earlier of the two
    IF v_problema IS NOT NULL AND (problema IS NULL OR elo IS NULL OR v_elo < elo) THEN
        elo := v_elo;
        id_pesagem := v_pesagem;
        problema := v_problema;
    END IF;
END
$$;
GRANT EXECUTE ON FUNCTION kavro_pec.verificar_cadeia() TO kavro_user;

-- The weighings, items and log rows already loaded (the demo plant) are the chain's first links.
CREATE FUNCTION kavro_pec.encadear_existentes() RETURNS bigint
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    r record;
    n bigint := 0;
BEGIN
    FOR r IN SELECT 'PESAGEM' AS origem, p.id_pesagem AS id_origem, p.id_pesagem, kavro_pec.pesos_pesagem(p) AS c
               FROM kavro_pec.pesagem p
              WHERE NOT EXISTS (SELECT 1 FROM kavro_pec.cadeia_peso k
                                 WHERE k.origem = 'PESAGEM' AND k.id_origem = p.id_pesagem)
             UNION ALL
             SELECT 'ITEM', i.id_pesagem_item, i.id_pesagem, kavro_pec.pesos_item(i)
               FROM kavro_pec.pesagem_item i
              WHERE NOT EXISTS (SELECT 1 FROM kavro_pec.cadeia_peso k
                                 WHERE k.origem = 'ITEM' AND k.id_origem = i.id_pesagem_item)
             UNION ALL
             SELECT 'LOG', l.id_log_captura_peso, l.id_pesagem, kavro_pec.conteudo_log(l)
               FROM kavro_pec.log_captura_peso l
              WHERE NOT EXISTS (SELECT 1 FROM kavro_pec.cadeia_peso k
                                 WHERE k.origem = 'LOG' AND k.id_origem = l.id_log_captura_peso)
             ORDER BY 1, 2
    LOOP
        PERFORM kavro_pec.encadear(r.origem, r.id_origem, r.id_pesagem, r.c, 'carga');
        n := n + 1;
    END LOOP;
    RETURN n;
END
$$;
REVOKE ALL ON FUNCTION kavro_pec.encadear_existentes() FROM PUBLIC;

SELECT kavro_pec.encadear_existentes();
