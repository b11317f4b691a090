-- Schemas of the host system, and one schema per server package (KAVRO.PKG_KAVRO.GET_EMPRESA becomes
-- pkg_kavro.get_empresa()). Everything is owned by the owner role.

CREATE SCHEMA kavro AUTHORIZATION :"kavro_owner";       -- system
CREATE SCHEMA kavro_fis AUTHORIZATION :"kavro_owner";   -- companies, accounting
CREATE SCHEMA kavro_mat AUTHORIZATION :"kavro_owner";   -- materials and fiscal documents
CREATE SCHEMA kavro_rh AUTHORIZATION :"kavro_owner";    -- staff
CREATE SCHEMA kavro_fro AUTHORIZATION :"kavro_owner";   -- fleet
CREATE SCHEMA kavro_ven AUTHORIZATION :"kavro_owner";   -- sales and expedition
CREATE SCHEMA kavro_pec AUTHORIZATION :"kavro_owner";   -- livestock and weighing
CREATE SCHEMA kavro_pcp AUTHORIZATION :"kavro_owner";   -- production planning, peripherals

CREATE SCHEMA pkg_kavro AUTHORIZATION :"kavro_owner";                   -- kavro.pkg_kavro
CREATE SCHEMA pkg_erro AUTHORIZATION :"kavro_owner";                    -- kavro.pkg_erro
CREATE SCHEMA pkg_inconsistencia_contabil AUTHORIZATION :"kavro_owner"; -- kavro_fis.pkg_inconsistencia_contabil
CREATE SCHEMA pkg_pesagem AUTHORIZATION :"kavro_owner";                 -- kavro_pec.pkg_pesagem
CREATE SCHEMA pkg_notificacao_pesagem AUTHORIZATION :"kavro_owner";     -- kavro_pec.pkg_notificacao_pesagem
CREATE SCHEMA pkg_pallet AUTHORIZATION :"kavro_owner";                  -- kavro_pcp.pkg_pallet
CREATE SCHEMA pkg_parametro_balanca_item AUTHORIZATION :"kavro_owner";  -- kavro_pcp.pkg_parametro_balanca_item

-- Routines are executable only by the roles they are granted to.
ALTER DEFAULT PRIVILEGES FOR ROLE :"kavro_owner" REVOKE EXECUTE ON FUNCTIONS FROM PUBLIC;
