-- What the weighing list shows of each weighing's load lists, kept as they change: the divergence flag, the orders
-- (not cancelled) and the shipped ones of its load lists (for the loading status) and the loaded weight. The
-- triggers of the load lists, orders, order items, pallets, pallet types and sales parameters recompute, with the
-- per-row routines, the weighings they touch. A weighing without a row has no load list.

SET ROLE :"kavro_owner";

CREATE TABLE kavro_pec.pesagem_carga (
    id_pesagem          numeric(12) NOT NULL CONSTRAINT pesagem_carga_pk PRIMARY KEY
                        CONSTRAINT pesagem_carga_pesagem_fk REFERENCES kavro_pec.pesagem ON DELETE CASCADE,
    existe_divergencia  integer DEFAULT 0 NOT NULL,
    pedidos             bigint DEFAULT 0 NOT NULL,
    expedidos           bigint DEFAULT 0 NOT NULL,
    peso_carregado      numeric
);

-- Recomputes the rows of the given weighings. The rows are locked first, in key order, and computed by the
-- statements after the lock, which see whatever a session that held them has committed: two sessions changing
-- the load lists of one weighing at once leave the figures of both changes.
CREATE FUNCTION kavro_pec.atualiza_pesagem_carga(p_pesagens numeric[]) RETURNS void
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF p_pesagens IS NULL OR cardinality(p_pesagens) = 0 THEN
        RETURN;
    END IF;
    INSERT INTO kavro_pec.pesagem_carga (id_pesagem)
    SELECT p.id_pesagem FROM kavro_pec.pesagem p
     WHERE p.id_pesagem = ANY (p_pesagens)
     ORDER BY p.id_pesagem
    ON CONFLICT (id_pesagem) DO NOTHING;
    PERFORM 1 FROM kavro_pec.pesagem_carga k WHERE k.id_pesagem = ANY (p_pesagens)
      ORDER BY k.id_pesagem FOR UPDATE;

    UPDATE kavro_pec.pesagem_carga k
       SET existe_divergencia = c.existe_divergencia, pedidos = c.pedidos, expedidos = c.expedidos,
           peso_carregado = c.peso_carregado
      FROM (SELECT k2.id_pesagem,
                   (SELECT CASE WHEN sum(coalesce(r.diferenca_peso, 0)) <> 0 AND max(r.data_liberacao_peso) IS NULL
                                THEN 1 ELSE 0 END
                      FROM kavro_ven.romaneio r WHERE r.id_pesagem = k2.id_pesagem) existe_divergencia,
                   s.pedidos, s.expedidos,
                   pkg_pesagem.peso_romaneio(k2.id_pesagem) peso_carregado
              FROM kavro_pec.pesagem_carga k2
             CROSS JOIN LATERAL (SELECT count(*) pedidos, count(*) FILTER (WHERE pd.expedido = 1) expedidos
                                   FROM kavro_ven.pedido pd
                                  WHERE pd.sequencial_romaneio IN (SELECT pkg_pesagem.romaneios_pesagem(k2.id_pesagem))
                                    AND pd.situacao <> 'C') s
             WHERE k2.id_pesagem = ANY (p_pesagens)) c
     WHERE k.id_pesagem = c.id_pesagem;
END
$$;

-- The weighings of some load lists: the one each carries and the one of its master.
CREATE FUNCTION kavro_pec.pesagens_romaneios(p_romaneios numeric[]) RETURNS numeric[]
LANGUAGE sql STABLE SET search_path = pg_catalog, pg_temp AS $$
    SELECT array_agg(DISTINCT x.id_pesagem) FILTER (WHERE x.id_pesagem IS NOT NULL)
      FROM (SELECT r.id_pesagem FROM kavro_ven.romaneio r WHERE r.sequencial_romaneio = ANY (p_romaneios)
            UNION
            SELECT m.id_pesagem FROM kavro_ven.romaneio r
              JOIN kavro_ven.romaneio m ON m.sequencial_romaneio = r.sequencial_romaneio_mestre
             WHERE r.sequencial_romaneio = ANY (p_romaneios)) x
$$;

-- Load lists: the weighings the old and the new rows belong to, directly or through their masters.
CREATE FUNCTION kavro_pec.romaneio_carga() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_pesagens numeric[];
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        SELECT array_agg(x) INTO v_pesagens FROM (
            SELECT n.id_pesagem x FROM novos n
            UNION SELECT m.id_pesagem FROM novos n JOIN kavro_ven.romaneio m
                                        ON m.sequencial_romaneio = n.sequencial_romaneio_mestre) y
         WHERE x IS NOT NULL;
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        SELECT coalesce(v_pesagens, '{}') || coalesce(array_agg(x), '{}') INTO v_pesagens FROM (
            SELECT a.id_pesagem x FROM antigos a
            UNION SELECT m.id_pesagem FROM antigos a JOIN kavro_ven.romaneio m
                                        ON m.sequencial_romaneio = a.sequencial_romaneio_mestre) y
         WHERE x IS NOT NULL;
    END IF;
    PERFORM kavro_pec.atualiza_pesagem_carga(v_pesagens);
    RETURN NULL;
END
$$;

-- Orders: the weighings of their old and new load lists.
CREATE FUNCTION kavro_pec.pedido_carga() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_romaneios numeric[];
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        SELECT array_agg(DISTINCT n.sequencial_romaneio) INTO v_romaneios FROM novos n;
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        SELECT coalesce(v_romaneios, '{}') || coalesce(array_agg(DISTINCT a.sequencial_romaneio), '{}')
          INTO v_romaneios FROM antigos a;
    END IF;
    PERFORM kavro_pec.atualiza_pesagem_carga(kavro_pec.pesagens_romaneios(v_romaneios));
    RETURN NULL;
END
$$;

-- Order items: the weighings of their old and new orders.
CREATE FUNCTION kavro_pec.item_pedido_carga() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_pedidos numeric[];
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        SELECT array_agg(DISTINCT n.sequencial_pedido) INTO v_pedidos FROM novos n;
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        SELECT coalesce(v_pedidos, '{}') || coalesce(array_agg(DISTINCT a.sequencial_pedido), '{}')
          INTO v_pedidos FROM antigos a;
    END IF;
    PERFORM kavro_pec.atualiza_pesagem_carga(kavro_pec.pesagens_romaneios(
        (SELECT array_agg(DISTINCT pd.sequencial_romaneio) FROM kavro_ven.pedido pd
          WHERE pd.sequencial_pedido = ANY (v_pedidos))));
    RETURN NULL;
END
$$;

-- Pallets: the weighings of their old and new order items.
CREATE FUNCTION kavro_pec.pallet_carga() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_itens numeric[];
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        SELECT array_agg(DISTINCT n.sequencial_item_pedido) INTO v_itens FROM novos n;
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        SELECT coalesce(v_itens, '{}') || coalesce(array_agg(DISTINCT a.sequencial_item_pedido), '{}')
          INTO v_itens FROM antigos a;
    END IF;
    PERFORM kavro_pec.atualiza_pesagem_carga(kavro_pec.pesagens_romaneios(
        (SELECT array_agg(DISTINCT pd.sequencial_romaneio)
           FROM kavro_ven.item_pedido ip JOIN kavro_ven.pedido pd ON pd.sequencial_pedido = ip.sequencial_pedido
          WHERE ip.sequencial_item_pedido = ANY (v_itens))));
    RETURN NULL;
END
$$;

-- Pallet types: a changed tare reaches the weighings of the pallets of the type.
CREATE FUNCTION kavro_pec.tipo_pallet_carga() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    PERFORM kavro_pec.atualiza_pesagem_carga(kavro_pec.pesagens_romaneios(
        (SELECT array_agg(DISTINCT pd.sequencial_romaneio)
           FROM novos n
           JOIN kavro_pcp.pallet pl ON pl.id_tipo_pallet = n.id_tipo_pallet
           JOIN kavro_ven.item_pedido ip ON ip.sequencial_item_pedido = pl.sequencial_item_pedido
           JOIN kavro_ven.pedido pd ON pd.sequencial_pedido = ip.sequencial_pedido)));
    RETURN NULL;
END
$$;

-- Sales parameters: the average hook and pallet weights and the pallet switch reach every weighing of the company.
CREATE FUNCTION kavro_pec.parametros_carga() RETURNS trigger
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    v_empresas numeric[];
BEGIN
    IF TG_OP IN ('INSERT', 'UPDATE') THEN
        SELECT array_agg(n.codigo_empresa) INTO v_empresas FROM novos n;
    END IF;
    IF TG_OP IN ('UPDATE', 'DELETE') THEN
        SELECT coalesce(v_empresas, '{}') || coalesce(array_agg(a.codigo_empresa), '{}') INTO v_empresas FROM antigos a;
    END IF;
    PERFORM kavro_pec.atualiza_pesagem_carga(kavro_pec.pesagens_romaneios(
        (SELECT array_agg(r.sequencial_romaneio) FROM kavro_ven.romaneio r
          WHERE r.codigo_empresa = ANY (v_empresas))));
    RETURN NULL;
END
$$;

CREATE TRIGGER romaneio_carga_i AFTER INSERT ON kavro_ven.romaneio
    REFERENCING NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.romaneio_carga();
CREATE TRIGGER romaneio_carga_u AFTER UPDATE ON kavro_ven.romaneio
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.romaneio_carga();
CREATE TRIGGER romaneio_carga_d AFTER DELETE ON kavro_ven.romaneio
    REFERENCING OLD TABLE AS antigos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.romaneio_carga();

CREATE TRIGGER pedido_carga_i AFTER INSERT ON kavro_ven.pedido
    REFERENCING NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.pedido_carga();
CREATE TRIGGER pedido_carga_u AFTER UPDATE ON kavro_ven.pedido
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.pedido_carga();
CREATE TRIGGER pedido_carga_d AFTER DELETE ON kavro_ven.pedido
    REFERENCING OLD TABLE AS antigos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.pedido_carga();

CREATE TRIGGER item_pedido_carga_i AFTER INSERT ON kavro_ven.item_pedido
    REFERENCING NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.item_pedido_carga();
CREATE TRIGGER item_pedido_carga_u AFTER UPDATE ON kavro_ven.item_pedido
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos FOR EACH STATEMENT
    EXECUTE FUNCTION kavro_pec.item_pedido_carga();
CREATE TRIGGER item_pedido_carga_d AFTER DELETE ON kavro_ven.item_pedido
    REFERENCING OLD TABLE AS antigos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.item_pedido_carga();

CREATE TRIGGER pallet_carga_i AFTER INSERT ON kavro_pcp.pallet
    REFERENCING NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.pallet_carga();
CREATE TRIGGER pallet_carga_u AFTER UPDATE ON kavro_pcp.pallet
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.pallet_carga();
CREATE TRIGGER pallet_carga_d AFTER DELETE ON kavro_pcp.pallet
    REFERENCING OLD TABLE AS antigos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.pallet_carga();

CREATE TRIGGER tipo_pallet_carga_u AFTER UPDATE ON kavro_pcp.tipo_pallet
    REFERENCING NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.tipo_pallet_carga();

CREATE TRIGGER parametros_carga_i AFTER INSERT ON kavro_ven.parametros
    REFERENCING NEW TABLE AS novos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.parametros_carga();
CREATE TRIGGER parametros_carga_u AFTER UPDATE ON kavro_ven.parametros
    REFERENCING OLD TABLE AS antigos NEW TABLE AS novos FOR EACH STATEMENT
    EXECUTE FUNCTION kavro_pec.parametros_carga();
CREATE TRIGGER parametros_carga_d AFTER DELETE ON kavro_ven.parametros
    REFERENCING OLD TABLE AS antigos FOR EACH STATEMENT EXECUTE FUNCTION kavro_pec.parametros_carga();

-- The rows of the weighings loaded before.
SELECT kavro_pec.atualiza_pesagem_carga(
    (SELECT array_agg(DISTINCT r.id_pesagem) FROM kavro_ven.romaneio r WHERE r.id_pesagem IS NOT NULL));
ANALYZE kavro_pec.pesagem_carga;

-- Read by the list; written only through the triggers.
GRANT SELECT ON kavro_pec.pesagem_carga TO kavro_user;
REVOKE ALL ON FUNCTION kavro_pec.atualiza_pesagem_carga(numeric[]) FROM PUBLIC;
