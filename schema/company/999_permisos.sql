/* Every table, view and procedure is open to every login; the program's own
   rights (ACCESO_USUARIO) decide what each user may do. */
SET TERM ^ ;
EXECUTE BLOCK AS
    DECLARE nombre VARCHAR(63);
BEGIN
    FOR SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :nombre DO
        EXECUTE STATEMENT 'GRANT ALL ON "' || nombre || '" TO PUBLIC';
    FOR SELECT TRIM(RDB$PROCEDURE_NAME) FROM RDB$PROCEDURES
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :nombre DO
        EXECUTE STATEMENT 'GRANT EXECUTE ON PROCEDURE "' || nombre || '" TO PUBLIC';
    /* Using an exception needs its own right, even when it is never raised. */
    FOR SELECT TRIM(RDB$EXCEPTION_NAME) FROM RDB$EXCEPTIONS
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :nombre DO
        EXECUTE STATEMENT 'GRANT USAGE ON EXCEPTION "' || nombre || '" TO PUBLIC';
    FOR SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS
        WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 INTO :nombre DO
        EXECUTE STATEMENT 'GRANT USAGE ON SEQUENCE "' || nombre || '" TO PUBLIC';
END^
SET TERM ; ^
