-- Roles of the host database (cluster-wide, so created only when missing).
DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'kavro_user') THEN CREATE ROLE kavro_user NOLOGIN; END IF;
END $$;
