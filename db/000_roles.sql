-- Roles of the host database.
-- Roles belong to the cluster, not to the database: each one is created only when missing, and the attributes and
-- passwords of the login roles are set again on every load.
--   owner           owns every schema and object
--   kavro_user      group of the users of the module (privileges are granted to it); enabling it in a session is
--                   guarded by a password checked with kavro.verificar_senha_papel
--   kavro_admin     group of administrators (maintains user rights and restrictions)
--   operator        demo scale operator            (kavro_user)
--   supervisor      demo supervisor                (kavro_user, kavro_admin)
--   restricted      demo read-only user            (kavro_user, with every restriction set in kavro.usuario)

SELECT format('CREATE ROLE %I', r)
  FROM unnest(ARRAY[:'kavro_owner', 'kavro_user', 'kavro_admin',
                    :'operator_user', :'supervisor_user', :'restricted_user']) AS r
 WHERE NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = r)
\gexec

ALTER ROLE :"kavro_owner" WITH LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT
    PASSWORD :'kavro_owner_password';
ALTER ROLE kavro_user WITH NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
ALTER ROLE kavro_admin WITH NOLOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE;
ALTER ROLE :"operator_user" WITH LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT
    PASSWORD :'operator_password';
ALTER ROLE :"supervisor_user" WITH LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT
    PASSWORD :'supervisor_password';
ALTER ROLE :"restricted_user" WITH LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE INHERIT
    PASSWORD :'restricted_password';

GRANT kavro_user TO :"operator_user", :"supervisor_user", :"restricted_user";
GRANT kavro_admin TO :"supervisor_user";

-- The owner's routines tell a connection by its server process and the instant it started (kavro.conexao_servidor),
-- which the server's activity statistics show a role other than the connection's login only with this right.
GRANT pg_read_all_stats TO :"kavro_owner";
