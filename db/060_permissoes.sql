-- Privileges. Users of the module get them through the group kavro_user; administrators (kavro_admin) also
-- maintain users, their companies and their rights in the weighing categories. The owner keeps everything else.

SET ROLE :"kavro_owner";

GRANT USAGE ON SCHEMA kavro, kavro_fis, kavro_mat, kavro_rh, kavro_fro, kavro_ven, kavro_pec, kavro_pcp,
                      pkg_kavro, pkg_erro, pkg_inconsistencia_contabil, pkg_pesagem, pkg_notificacao_pesagem,
                      pkg_pallet, pkg_parametro_balanca_item
    TO kavro_user, kavro_admin;

-- Reading: every register and movement table.
GRANT SELECT ON ALL TABLES IN SCHEMA kavro, kavro_fis, kavro_mat, kavro_rh, kavro_fro, kavro_ven, kavro_pec, kavro_pcp
    TO kavro_user;
-- ... except the role password hashes, the challenges and proofs of the connections and the other sessions'
-- accounting inconsistencies.
REVOKE ALL ON kavro.papel_senha, kavro.desafio_conexao, kavro.papel_sessao FROM kavro_user;
REVOKE ALL ON kavro_fis.inconsistencia_contabilizacao_sessao FROM kavro_user;

-- Writing: what the weighing module writes.
GRANT INSERT, UPDATE, DELETE ON kavro_pec.pesagem, kavro_pec.pesagem_item TO kavro_user;
GRANT UPDATE (diferenca_peso, data_liberacao_peso, usuario_liberacao_peso, justificativa_liberacao_peso)
    ON kavro_ven.romaneio TO kavro_user;
GRANT INSERT ON kavro.notificacao TO kavro_user;
GRANT INSERT, UPDATE, DELETE ON kavro.kavro_session TO kavro_user;
-- Session hand-over rows: each connection reads, writes and deletes only its own.
ALTER TABLE kavro.kavro_session ENABLE ROW LEVEL SECURITY;
CREATE POLICY kavro_session_propria ON kavro.kavro_session
    USING (sessao = kavro.sessao_conexao()) WITH CHECK (sessao = kavro.sessao_conexao());
GRANT INSERT, DELETE ON kavro_fis.inconsistencia_contabilizacao TO kavro_user;
GRANT USAGE, SELECT ON SEQUENCE kavro_pec.sq_pesagem, kavro_pec.sq_pesagem_item, kavro.sq_notificacao TO kavro_user;

-- Routines of the module (the volume generator stays with the owner).
GRANT EXECUTE ON ALL ROUTINES IN SCHEMA pkg_kavro, pkg_erro, pkg_inconsistencia_contabil, pkg_pesagem,
                                        pkg_notificacao_pesagem, pkg_pallet, pkg_parametro_balanca_item
    TO kavro_user;
GRANT EXECUTE ON FUNCTION kavro.desafio_papel(text), kavro.verificar_senha_papel(text, text),
                          kavro.sessao_conexao(), kavro.conexao_servidor(), kavro.exige_direito(text),
                          kavro.hora_planta(), kavro.permissao_empresa(numeric),
                          kavro_ven.concatena_romaneio(numeric)
    TO kavro_user;
GRANT EXECUTE ON PROCEDURE kavro.set_nls_parameters() TO kavro_user;

-- Administration of users and rights.
GRANT SELECT, INSERT, UPDATE, DELETE ON kavro.usuario, kavro.usuario_empresa, kavro_pec.categoria_pesagem,
                                        kavro_pec.categoria_pesagem_usuario
    TO kavro_admin;

-- Password of the group role kavro_user, kept as a salted hash.
INSERT INTO kavro.papel_senha (papel, salt, hash)
SELECT 'kavro_user', s.salt, sha256(convert_to(s.salt || :'role_password', 'UTF8'))
  FROM (SELECT md5(gen_random_uuid()::text) AS salt) AS s;
