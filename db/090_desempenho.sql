-- Indexes and statistics that the weighing list's plans call for.

SET ROLE :"kavro_owner";

-- The pending tab keeps the open weighings (not cancelled, gross or tare still 0) of a company, category and date
-- range: a few percent of a plant's rows, which the list index would otherwise read among the closed ones.
CREATE INDEX pesagem_aberta_ix ON kavro_pec.pesagem (codigo_empresa, id_categoria_pesagem, data_criacao)
    WHERE coalesce(cancelado, 0) = 0 AND (peso_bruto = 0 OR tara = 0);

-- The list filters on coalesce(cancelado, 0), whose selectivity the planner cannot know from the column alone:
-- without these statistics it expects a few hundred rows where a closed tab holds a hundred thousand, sorts on
-- disk and picks nested loops for the joins.
CREATE STATISTICS kavro_pec.pesagem_cancelado_st ON (coalesce(cancelado, 0)) FROM kavro_pec.pesagem;

-- Just-in-time compilation pays off for long analytical queries, not for the lists of this system: a list of a
-- hundred thousand weighings spent 6 s compiling to run in 3 s. Off for the database, whatever the server's default.
RESET ROLE;
DO $$
BEGIN
    EXECUTE format('ALTER DATABASE %I SET jit = off', current_database());
END
$$;

-- The pending-exit column of the list looks for items out and not back: a handful among all the items.
SET ROLE :"kavro_owner";
CREATE INDEX pesagem_item_fora_ix ON kavro_pec.pesagem_item (id_pesagem)
    WHERE data_saida IS NOT NULL AND data_entrada IS NULL;
