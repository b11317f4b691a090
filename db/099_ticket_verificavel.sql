-- Verifiable tickets: every printing of a ticket is logged (who, when, layout, screen or host) with the code it
-- carries, the weighing's last link and the first characters of its hash ("1234-9F3A1C2B"); the code tells later
-- whether the database still holds what was printed.

SET ROLE :"kavro_owner";

CREATE TABLE kavro_pec.impressao_ticket (
    id_impressao_ticket  bigint GENERATED ALWAYS AS IDENTITY CONSTRAINT impressao_ticket_pk PRIMARY KEY,
    id_pesagem           numeric(12) NOT NULL,
    via                  integer NOT NULL,          -- 1 the original, 2 and on copies
    codigo               varchar(30),               -- null: the weighing has no link
    layout               varchar(10) NOT NULL,
    origem               varchar(10) NOT NULL CONSTRAINT impressao_ticket_origem_ck CHECK (origem IN ('TELA', 'HOST')),
    usuario              name NOT NULL,
    data_hora            timestamptz NOT NULL,
    CONSTRAINT impressao_ticket_via_uk UNIQUE (id_pesagem, via)
);
REVOKE ALL ON kavro_pec.impressao_ticket FROM PUBLIC, kavro_user;
GRANT SELECT ON kavro_pec.impressao_ticket TO kavro_user;

-- The code a ticket of the weighing carries now: its last link and the first characters of the link's hash; null
-- without a link. STABLE: read in the statement that reads the printed weights, it sees the same snapshot.
CREATE FUNCTION kavro_pec.codigo_ticket(p_id_pesagem numeric) RETURNS text
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    SELECT k.elo || '-' || upper(substr(encode(k.hash, 'hex'), 1, 8))
      FROM kavro_pec.cadeia_peso k
     WHERE k.id_pesagem = p_id_pesagem
     ORDER BY k.elo DESC
     LIMIT 1
$$;

-- Logs a printing of the weighing's ticket once it was printed, sent or written, with the code it carried (read
-- with the printed values); which printing it is.
CREATE FUNCTION kavro_pec.registrar_impressao_ticket(p_id_pesagem numeric, p_layout text, p_origem text,
                                                     p_codigo text, OUT via integer)
LANGUAGE plpgsql VOLATILE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF NOT kavro.papel_provado('kavro_user') THEN
        RAISE EXCEPTION 'KAVRO-20007: Papel KAVRO_USER não habilitado nesta conexão.'
            USING ERRCODE = 'insufficient_privilege';
    END IF;
    -- a code is one of the weighing's links
    IF p_codigo IS NOT NULL AND NOT EXISTS (
           SELECT 1 FROM kavro_pec.cadeia_peso k
            WHERE k.id_pesagem = p_id_pesagem
              AND k.elo || '-' || upper(substr(encode(k.hash, 'hex'), 1, 8)) = p_codigo) THEN
        RAISE EXCEPTION 'KAVRO-20008: Código % não pertence à pesagem %.', p_codigo, p_id_pesagem
            USING ERRCODE = 'check_violation';
    END IF;
    -- printings of one weighing one after another
    PERFORM pg_advisory_xact_lock(hashtextextended('kavro_pec.impressao_ticket:' || p_id_pesagem, 0));
    SELECT coalesce(max(i.via), 0) + 1 INTO via FROM kavro_pec.impressao_ticket i WHERE i.id_pesagem = p_id_pesagem;
    INSERT INTO kavro_pec.impressao_ticket (id_pesagem, via, codigo, layout, origem, usuario, data_hora)
    VALUES (p_id_pesagem, via, p_codigo, p_layout, p_origem, session_user, clock_timestamp());
END
$$;

-- Whether the database still holds what a ticket with this code printed: the link exists, matches the code and
-- follows its predecessor, and the weighing's weights are those of its link at that point; else what differs.
CREATE FUNCTION kavro_pec.verificar_ticket(p_codigo text, OUT id_pesagem numeric, OUT valido boolean,
                                           OUT problema text)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_elo       bigint;
    v_link      kavro_pec.cadeia_peso;
    v_anterior  bytea;
    v_impresso  jsonb;
    v_atual     jsonb;
BEGIN
    valido := false;
    IF p_codigo IS NULL OR btrim(p_codigo) !~ '^[0-9]{1,18}-[0-9A-Fa-f]{8}$' THEN
        problema := 'not a verification code';
        RETURN;
    END IF;
    v_elo := split_part(btrim(p_codigo), '-', 1)::bigint;
    SELECT * INTO v_link FROM kavro_pec.cadeia_peso k WHERE k.elo = v_elo;
    IF NOT FOUND THEN
        problema := format('link %s does not exist', v_elo);
        RETURN;
    END IF;
    id_pesagem := v_link.id_pesagem;
    v_anterior := coalesce((SELECT k.hash FROM kavro_pec.cadeia_peso k WHERE k.elo = v_elo - 1),
                           CASE WHEN v_elo = 1 THEN decode(repeat('00', 32), 'hex') END);
    IF upper(substr(encode(v_link.hash, 'hex'), 1, 8)) <> upper(split_part(btrim(p_codigo), '-', 2))
       OR v_anterior IS NULL
       OR v_link.hash <> sha256(v_anterior || kavro_pec.texto_elo(v_link.elo, v_link.origem, v_link.id_origem,
                                                                  v_link.id_pesagem, v_link.conteudo, v_link.usuario,
                                                                  v_link.data_hora, v_link.versao)) THEN
        problema := format('link %s does not hold what was printed', v_elo);
        RETURN;
    END IF;
    SELECT k.conteudo INTO v_impresso
      FROM kavro_pec.cadeia_peso k
     WHERE k.origem = 'PESAGEM' AND k.id_origem = v_link.id_pesagem AND k.elo <= v_elo
     ORDER BY k.elo DESC
     LIMIT 1;
    SELECT kavro_pec.pesos_pesagem(p) INTO v_atual FROM kavro_pec.pesagem p WHERE p.id_pesagem = v_link.id_pesagem;
    IF v_atual IS NULL THEN
        problema := format('weighing %s removed', v_link.id_pesagem);
        RETURN;
    END IF;
    SELECT string_agg(coalesce(a.key, b.key), ', ' ORDER BY coalesce(a.key, b.key)) INTO problema
      FROM jsonb_each(v_impresso) a
      FULL JOIN jsonb_each(v_atual) b ON b.key = a.key
     WHERE a.value IS DISTINCT FROM b.value;
    IF problema IS NOT NULL THEN
        problema := format('weighing %s changed since it was printed: %s', v_link.id_pesagem, problema);
        RETURN;
    END IF;
    valido := true;
END
$$;

REVOKE ALL ON FUNCTION kavro_pec.registrar_impressao_ticket(numeric, text, text, text),
                       kavro_pec.codigo_ticket(numeric), kavro_pec.verificar_ticket(text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION kavro_pec.registrar_impressao_ticket(numeric, text, text, text),
                          kavro_pec.codigo_ticket(numeric), kavro_pec.verificar_ticket(text) TO kavro_user;
